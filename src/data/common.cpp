// The shared words and sentences, and the line splitter.
#include "data/common.h"

namespace versario {

const TextTable kCommon("common", {
    same("OK"),
    {"CANCEL", "ANULUJ", "ABBRECHEN", "CANCELAR", "ANNULER"},
    {"YES", "TAK", "JA", "SÍ", "OUI"},
    {"NO", "NIE", "NEIN", "NO", "NON"},
    {"CANNOT SAVE", "NIE MOŻNA ZAPISAĆ", "SPEICHERN NICHT MÖGLICH", "NO SE PUEDE GUARDAR", "ENREGISTREMENT IMPOSSIBLE"},
});

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            break;
        }
        out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace versario
