#pragma once

#include "import/LectureSpectre.h"

#include <cstddef>
#include <optional>
#include <string>

// What the three readers share: how an answer is made, the bound on the
// points, and transmittance to absorbance.

TLectureSpectre echec(int ligne, std::string message);
TLectureSpectre echec(const TErreurLecture& erreur);
// A spectrum read; an empty one is no spectrum: the file is said to hold no point.
TLectureSpectre reussite(TSpectreLu spectre);

// "1 valeur", "3 valeurs": a count and its noun (the plural takes an s).
std::string quantite(std::size_t n, const std::string& nom);

// "plus de 1000000 points" when one more point would go past the bound.
bool placePourPoints(std::size_t dejaLus, std::size_t enPlus);
std::string messageTropDePoints();

// The absorbance of a transmittance given as a fraction of 1; nothing when
// it has none (zero or negative).
std::optional<double> absorbanceDeTransmittance(double t);
// Remarks shared by readers that convert transmittances.
std::string remarqueConversionTransmittances();
std::string remarqueTransmittancesNulles(std::size_t n);
