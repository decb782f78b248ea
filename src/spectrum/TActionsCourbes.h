#pragma once

#include "graph/OperationsGraphe.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QWidget;
class Tgraphe;

// The operations on curves of the main graph's pop-up menu ("Différence
// avec…", "Rapport avec…", "Ligne de base…", "Lisser…", "Normaliser", "Aire
// entre…"), each also a key of the focused graph. Each asks its choices in a
// small dialog, then makes a new kept curve (or, for the area, a text the
// user reads and may copy). Nothing already on the graph changes; a cancel
// changes nothing at all.
class TActionsCourbes : public QObject {
    Q_OBJECT

public:
    // What the window lends: where the readout stands (its wavelength, none
    // when hidden), the curve a right click aimed at (none when the menu was
    // opened by keyboard), what to do once a curve was added, and its status
    // line.
    struct TLiens {
        std::function<std::optional<double>()> lambdaLue;
        std::function<std::optional<int>()> courbeVisee;
        std::function<void()> apresAjout;
        std::function<void(const QString&)> statut;
    };

    TActionsCourbes(Tgraphe& graphe, QWidget& fenetre, QWidget& vue, QMenu& menu, TLiens liens);

    QAction* action(TOperation operation) const { return actions_.at(operation); }
    // "Renommer…" (F2 on the graph): a kept curve's name, which the legend,
    // the exports and the journal of kept curves take.
    QAction* RenommerItem = nullptr;
    void renomme(std::optional<int> visee = std::nullopt);
    // On the curve aimed at (the menu's items pass the right click's aim;
    // the graph's keys none, as a menu opened by keyboard).
    void lance(TOperation operation, std::optional<int> visee = std::nullopt);

    // The request as the window would start it: the curve aimed at (else the
    // current curve, else the last kept one), the other curve (the last kept
    // one that is not the first), the readout's wavelength, the view's range
    // (for an area, the part of it the curve covers).
    TDemandeOperation demandeDeDepart(TOperation operation, std::optional<int> visee) const;

    // Replaceable in tests: the dialog (none when cancelled), the error box,
    // and the box that shows an area with its "Copier" button.
    std::function<std::optional<TDemandeOperation>(QWidget* parent, const TDemandeOperation& depart,
                                                   const std::vector<TCourbeGraphe>& courbes)>
        dialogue;
    // The kept curve to rename and its new name; none when cancelled.
    std::function<std::optional<std::pair<int, QString>>(QWidget* parent, const std::vector<TCourbeGraphe>& courbes,
                                                         int depart)>
        dialogueNom;
    std::function<void(QWidget* parent, const QString& texte)> boiteErreur;
    std::function<void(QWidget* parent, const QString& texte)> boiteResultat;

private:
    void ajouteRenommer(QMenu& menu, QWidget& vue);
    void ajouteAction(QMenu& menu, QWidget& vue, TOperation operation, const QString& touche, const QString& aide);
    void bornesAire(TDemandeOperation& d, std::optional<double> lue) const;
    std::optional<QString> manque(TOperation operation, const std::vector<TCourbeGraphe>& courbes) const;

    Tgraphe& graphe_;
    QWidget& fenetre_;
    TLiens liens_;
    std::map<TOperation, QAction*> actions_;
};
