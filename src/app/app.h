// The command line, the start-up sequence and the frame loop.
#pragma once

namespace versario {
int runApp(int argc, char** argv);
}
