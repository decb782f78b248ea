#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class TPicsGraphe;

// What the user types in the report's box, which offers the last ones again.
struct TNomsRapport {
    QString titre;
    QString operateur;
    QString echantillon;
    QString commentaire;
};

// A titled part of the results: a fit, a calibration, the markers of a run.
struct TSectionRapport {
    QString titre;
    QStringList lignes;
};

// What a window puts on its report besides its graph: what it measures, the
// instrument's settings as the window shows them, its results, and the
// peaks of its current curve.
struct TContenuRapport {
    // "Spectre", "Cinétique": the page's title when the user gives none.
    QString genre;
    // Name and value, in the window's order: "Domaine", "400 à 700 nm".
    std::vector<std::pair<QString, QString>> reglages;
    std::vector<TSectionRapport> resultats;
    // Tabulated when the current curve has any; drawn on the graph when they
    // are marked on screen. Null where a window has no peaks.
    TPicsGraphe* pics = nullptr;
};
