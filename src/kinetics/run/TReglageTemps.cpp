/*
 * Every change builds a candidate count and step, puts the count on the grid with surGrille, and
 * passes both to applique, which stores them only when their product fits in 65535 s. The count
 * arrows take their increments from a table keyed on the current count. When the settings are too
 * long, depuisReglages falls back to the largest pair that fits.
 */
#include "kinetics/run/TReglageTemps.h"

#include <algorithm>
#include <iterator>

namespace {

struct TPasNombre {
    std::int32_t depuis;  // from this count up
    std::int32_t haut;
    std::int32_t bas;
};

// The arrows of the count, from the largest counts down.
constexpr TPasNombre pasNombre[] = {
    {360, 60, 60}, {300, 60, 30}, {120, 30, 30}, {90, 30, 10},
    {40, 10, 10},  {30, 10, 1},   {0, 1, 1},
};

// Returns the first row whose depuis the count reaches: 120 gives up 30, down 30, and 300 gives up
// 60, down 30. The last row is returned here only for a count below 0.
const TPasNombre& pasPour(std::int32_t nombre)
{
    for (const TPasNombre& p : pasNombre)
        if (nombre >= p.depuis) return p;
    return pasNombre[std::size(pasNombre) - 1];
}

std::int32_t multipleInferieur(std::int32_t nombre, std::int32_t pas)
{
    return nombre - nombre % pas;
}

} // namespace

std::int32_t TReglageTemps::surGrille(std::int32_t nombre)
{
    nombre = std::max(nombre, nombreMini);
    // The rounding goes from coarsest to finest, so 347 becomes 300 and 125 becomes 120.
    if (nombre >= 300) nombre = multipleInferieur(nombre, 60);
    if (nombre >= 90) nombre = multipleInferieur(nombre, 30);
    if (nombre >= 30) nombre = multipleInferieur(nombre, 10);
    return nombre;
}

bool TReglageTemps::applique(std::int32_t nombre, int pas)
{
    // The product is taken in 64 bits so that a large step cannot overflow; 600 steps of 110 s
    // make 66000 s, which is refused with nothing changed.
    if (static_cast<long long>(nombre) * pas > dureeMaxi) return false;
    nbreMax_ = nombre;
    deltatMesure_ = static_cast<std::uint16_t>(pas);
    return true;
}

bool TReglageTemps::ajusteNombre(std::int32_t nombre)
{
    int pas = deltatMesure_;
    if (nombre > nombreMaxi) {
        ++pas;
        nombre = nombreMaxi;
    }
    return applique(surGrille(nombre), pas);
}

bool TReglageTemps::ajusteDuree(std::int32_t nombre, int pas)
{
    return applique(surGrille(std::min(nombre, nombreMaxi)), pas);
}

bool TReglageTemps::depuisReglages(std::int32_t nombre, int pas)
{
    deltatMesure_ = static_cast<std::uint16_t>(pas);
    if (deltatMesure_ == 0) deltatMesure_ = 1;
    if (ajusteNombre(nombre)) return true;
    // Too long for 65535 s: the largest count of the grid that fits, or the
    // shortest run at the longest step that fits.
    int pasRetenu = deltatMesure_ + (nombre > nombreMaxi ? 1 : 0);
    // 6553 is the longest step at which 10 steps still fit, at 65530 s.
    pasRetenu = std::min(pasRetenu, dureeMaxi / nombreMini);
    // For example, 600 steps of 200 s: 65535/200 is 327, which the grid makes 300, and 300 × 200 =
    // 60000 s fits.
    std::int32_t n = surGrille(std::min(dureeMaxi / pasRetenu, nombreMaxi));
    while (static_cast<long long>(n) * pasRetenu > dureeMaxi) n = surGrille(n - 1);
    applique(n, pasRetenu);
    return false;
}

bool TReglageTemps::nombreHaut()
{
    return ajusteNombre(nbreMax_ + pasPour(nbreMax_).haut);
}

bool TReglageTemps::nombreBas()
{
    return ajusteNombre(nbreMax_ - pasPour(nbreMax_).bas);
}

TReglageTemps::EEffet TReglageTemps::pasHaut(bool enCours, int nbrePoints)
{
    std::int32_t nombre = nbreMax_;
    int pas = deltatMesure_;
    bool eclaircir = false;
    if (!enCours) {
        if (pas < pasMaxiFleches) ++pas;
    } else if (nombre < 400) {
        // 120 becomes 180; ajusteDuree then caps the count at 600 and puts it on the grid.
        nombre = (3 * nombre) / 2;
    } else {
        ++pas;
        eclaircir = nbrePoints > 300;
    }
    if (!ajusteDuree(nombre, pas)) return EEffet::eRefuse;
    return eclaircir ? EEffet::eEclaircir : EEffet::eApplique;
}

bool TReglageTemps::pasBas()
{
    std::int32_t nombre = nbreMax_;
    int pas = deltatMesure_;
    if (pas <= 2)
        nombre = std::max((2 * nombre) / 3, nombreMini);
    else
        --pas;
    return ajusteDuree(nombre, pas);
}
