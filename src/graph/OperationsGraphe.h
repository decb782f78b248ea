#pragma once

#include "maths/OperationsCourbes.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Tgraphe;

// The operations on curves as the main graph offers them: which curves there
// are, what the user asked, and the result kept as a new curve named after
// what it is, with what the user should read. Nothing here changes a curve
// that is already there, the current curve or what was exported of it.

// A curve the operations can take: the current curve (TPointLu::courante),
// when it has points and no kept copy, or kept curve indice.
struct TCourbeGraphe {
    int indice = 0;
    QString nom;
};

// The current curve first ("Courbe courante"), then the kept curves by their
// full names.
std::vector<TCourbeGraphe> courbesDuGraphe(const Tgraphe& graphe);
// The curve's wavelengths and absorbances, whatever ordinate is shown.
TCourbe courbeDuGraphe(const Tgraphe& graphe, int indice);
QString nomCompletCourbe(const Tgraphe& graphe, int indice);

enum class TOperation { difference, rapport, ligneDeBase, lissage, normalisation, aire };

struct TDemandeOperation {
    TOperation operation = TOperation::difference;
    int courbe = 0;                // as in TCourbeGraphe::indice
    int autre = 0;                 // the second curve of a difference or a ratio
    std::vector<double> lambdas;   // the baseline's wavelengths
    int largeur = 11;              // the smoothing window, in points
    int degre = 3;                 // and its degree
    double debut = 0;              // the range of an area, or of the view for a normalisation
    double fin = 0;
};

struct TIssueOperation {
    bool reussie = false;
    QString nom;          // the new curve's name
    QString texte;        // the area, or why nothing was made: a whole sentence
    QStringList remarques;
};

// Runs the operation; a curve result joins the kept curves (after the current
// curve's copy stays last, as the exports expect).
TIssueOperation appliqueOperation(Tgraphe& graphe, const TDemandeOperation& demande);

// A name as the user typed it, ready for the legend, the exports and the
// journal: on one line (line breaks, tabs and other control characters
// become spaces), without blanks at its ends; none when nothing is left.
std::optional<QString> nomNettoye(const QString& nom);
// Gives kept curve indice that name; false when there is no such curve or
// the name is empty once cleaned.
bool renommeCourbe(Tgraphe& graphe, int indice, const QString& nom);

// "Différence avec…" and the like, as the menu shows them.
QString libelleOperation(TOperation operation);
