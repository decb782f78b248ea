#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// Writes the samples as a WAV file at chemin, whole or not at all (the file
// is replaced only once everything was written). Empty on success, else what
// went wrong, in French.
QString enregistreWav(const QString& chemin, const std::vector<std::int16_t>& echantillons, int frequence);
