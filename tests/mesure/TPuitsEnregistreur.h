#pragma once

#include "common/TPuitsPoints.h"

#include <vector>

// A sink that keeps, in order, everything a measurement gives it.
class TPuitsEnregistreur : public TPuitsPoints {
public:
    struct TPoint {
        int indice;
        double lambda;
        double absorbance;
    };
    // One entry per call: a curve begun (indice -1), a point, or a curve
    // replaced (indice -2, lambda its count).
    std::vector<TPoint> appels;

    void commenceCourbe() override { appels.push_back({-1, 0, 0}); }
    void ajoutePoint(int indice, double lambda, double absorbance) override
    {
        appels.push_back({indice, lambda, absorbance});
    }
    void remplaceCourbe(const std::array<Tvecteur, 3>& colonnes, int nombre) override
    {
        appels.push_back({-2, static_cast<double>(nombre), nombre > 0 ? colonnes[1][0] : 0.0});
    }

    // The points given since the last curve began.
    std::vector<TPoint> courbe() const
    {
        std::vector<TPoint> p;
        for (const TPoint& a : appels) {
            if (a.indice == -1) p.clear();
            if (a.indice >= 0) p.push_back(a);
        }
        return p;
    }
    int courbesCommencees() const
    {
        int n = 0;
        for (const TPoint& a : appels) n += a.indice == -1 ? 1 : 0;
        return n;
    }
};
