#include "app/app.h"

#include <cstdio>

namespace versario {
int runApp(int, char**) {
    std::puts("versario");
    return 0;
}
}  // namespace versario
