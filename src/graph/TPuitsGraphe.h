#pragma once

#include "common/TPuitsPoints.h"

class Tgraphe;

// A spectrum's points stored into the graph's current curve and drawn one by
// one, between full repaints, as they arrive.
class TPuitsGraphe : public TPuitsPoints {
public:
    explicit TPuitsGraphe(Tgraphe& graphe) : graphe_(graphe) {}

    void commenceCourbe() override;
    void ajoutePoint(int indice, double lambda, double absorbance) override;
    void remplaceCourbe(const std::array<Tvecteur, 3>& colonnes, int nombre) override;

private:
    Tgraphe& graphe_;
};
