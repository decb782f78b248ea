#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Readers of the spectrum files a user may open as reference curves: Lumko's
// own exchange (.tb3) and spreadsheet (.txt) files, JCAMP-DX 4.24 and 5.01,
// and the two-column tables spreadsheets write. They take the file's bytes and
// never touch Qt, the disk or a window, so that a fuzzer can drive them and a
// window only calls them. Every text they return is French, in UTF-8.

// What the ordinates of a file are. Only absorbances can be drawn as they
// are: ε (L·mol⁻¹·cm⁻¹, the molar absorptivity spectral databases publish)
// and its decimal logarithm need a concentration and a path, which only the
// user knows, so the readers give them as the file holds them.
enum class TGrandeur { absorbance, epsilon, logEpsilon };

// What a file holds, as the file holds it: wavelengths in nm and ordinates,
// in the file's order (increasing or decreasing), every value finite, at
// least one point (a file without any is an error). Units
// are already converted (micrometres and wavenumbers to nm, transmittance to
// absorbance); ε and log ε are not.
struct TSpectreLu {
    std::vector<double> lambda;
    // Absorbances, or the ε or log ε that grandeur says.
    std::vector<double> absorbance;
    TGrandeur grandeur = TGrandeur::absorbance;
    // What a JCAMP-DX file calls its spectrum (##TITLE=) and where it comes
    // from (##ORIGIN=), in UTF-8, on one line; empty when the file says
    // nothing or is of another format.
    std::string titre;
    std::string source;
    // What the user should know about how the file was read ("le premier
    // spectre UV-visible du fichier, le bloc 2 sur 3, a été ouvert", "les
    // transmittances ont été converties en absorbances"...). May be empty.
    std::vector<std::string> remarques;
};

// Why a file could not be read. ligne is the 1-based line where the reader
// gave up (0: the file as a whole, a missing end or an empty file).
struct TErreurLecture {
    int ligne = 0;
    std::string message;
};

// A reader's answer: a spectrum, or an error and no spectrum at all.
struct TLectureSpectre {
    std::optional<TSpectreLu> spectre;
    TErreurLecture erreur;
    bool reussie() const { return spectre.has_value(); }
};

// Bounds that hold whatever a file says, so that no file makes a reader
// allocate without limit: longer lines and more points are refused with an
// error, not cut.
namespace lecture {
inline constexpr std::size_t longueurLigneMax = 4096;
inline constexpr std::size_t pointsMax = 1'000'000;
}

// Lumko's exchange file ("MORVALEN TABRELIX WINDOWS 1.0"), Windows-1252,
// CR LF or LF. A kinetics run is refused: it is not a spectrum.
TLectureSpectre lisTb3(std::string_view octets);

// Lumko's spreadsheet file, or a table of wavelength (nm) and absorbance as
// spreadsheets write it: comma, semicolon or tab separated, "." or ","
// decimals, optional header lines.
TLectureSpectre lisTableur(std::string_view octets);

// One JCAMP-DX spectrum (4.24 or 5.01): XYDATA in every form the standard
// defines (AFFN, PAC, SQZ, DIF, DUP, with the DIF check values verified),
// XYPOINTS, PEAK TABLE; in a compound file, the first UV-visible block.
TLectureSpectre lisJcamp(std::string_view octets);

// Chooses the reader from the content first (a JCAMP-DX label, Lumko's
// header), then from the extension (".jdx", ".dx", ".jcm", ".tb3", ".txt",
// ".csv", any case, with or without the dot).
TLectureSpectre lisSpectre(std::string_view octets, std::string_view extension);
