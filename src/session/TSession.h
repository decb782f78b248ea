#pragma once

#include "graph/TZoom.h"
#include "graph/Tdonnees.h"
#include "graph/Trepere.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// An afternoon's work as a session file keeps it (docs/SESSION.md): the main
// window's curves, its markers and zoom, and the settings of its panel.

// The range a blank was made over, in nm.
struct TPlageBlanc {
    int debut = 0;
    int fin = 0;
};

// The panel's settings: the scan's range (nm) and speed (0 "très rapide" to
// 4 "très lente"), the range the blank covers (none without a blank), the
// ordinate shown and the derivatives of order 1 to 3 shown.
struct TReglagesSession {
    int debut = 500;
    int fin = 600;
    int vitesse = 2;
    std::optional<TPlageBlanc> blanc;
    bool transmittance = false;
    std::array<bool, 3> derivees{};
};

// The curves are kept as the graph holds them: wavelength (nm), absorbance
// and transmittance (a fraction, 10^-A for a scan) of each point. A current
// curve of no point is no current curve.
struct TSession {
    Tdonnees courante;
    std::vector<Tdonnees> conservees;
    // The last kept curve is the current curve's copy ("Conserver").
    bool derniereCopieCourante = false;
    std::vector<Trepere> reperes;
    std::optional<TZoom> zoom;
    TReglagesSession reglages;
};

namespace session {

// What the file says it is, and the version this program writes and reads;
// a file of a later version is refused rather than half read.
inline const QString format = QStringLiteral("lumko-session");
inline constexpr int version = 1;
inline const QString extension = QStringLiteral("lumko");
// Far more than a lab's afternoon: 500 kept curves of 2001 points each take
// about 64 MB of text. The bounds keep a file from making the program hold
// more than a few times its size.
inline constexpr qint64 tailleMax = 64 * 1024 * 1024;
inline constexpr int conserveesMax = 500;
// The range the instrument scans, in nm.
inline constexpr int lambdaMin = 190;
inline constexpr int lambdaMax = 1100;
inline constexpr int vitesseMax = 4;

} // namespace session
