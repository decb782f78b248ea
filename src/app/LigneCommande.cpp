/*
 * Reads the command line for the two options the program answers itself, and supplies the texts it
 * prints for them.
 */
#include "app/LigneCommande.h"

#include <string_view>

#ifndef LUMKO_VERSION
// Without a version given by the build, --version prints "lumko ?".
#define LUMKO_VERSION "?"
#endif

TDemandeLigne analyseLigne(int argc, const char* const* argv)
{
    // The first help or version option met wins; any other argument is passed over, so Qt's
    // options never stop a start.
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k] != nullptr ? argv[k] : "";
        if (arg == "-h" || arg == "--help") return TDemandeLigne::aide;
        if (arg == "--version") return TDemandeLigne::version;
    }
    return TDemandeLigne::demarrer;
}

std::string texteAide()
{
    return R"(Usage : lumko [options]

Enregistre les spectres UV-visible et les cinétiques d'un spectrophotomètre
Orvanne relié à un port série. Sans option, ouvre la fenêtre principale ; si
Lumko tourne déjà, ramène sa fenêtre au premier plan.

Options :
  -h, --help          affiche ces options et s'arrête
  --version           affiche la version et s'arrête

Les options de Qt (-platform, -style...) sont acceptées.
Voir aussi : man lumko
)";
}

std::string texteVersion()
{
    return std::string("lumko ") + LUMKO_VERSION + "\n";
}
