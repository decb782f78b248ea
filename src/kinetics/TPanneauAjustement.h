#pragma once

#include "kinetics/TAjustementDirect.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TRunCinetique;
class TVueGraphe;
class Tgraphe;

// The fit of a kinetics run, under its graph: "Ajustement" turns it on, the
// order and an optional window of time choose what is fitted, the result
// line says it (a screen reader reads it by its name, "Résultat de
// l'ajustement"), "Copier le résultat" puts it on the clipboard, and the
// fitted curve is drawn dashed over the points. It follows the run's
// signals and reads nothing of the window.
class TPanneauAjustement : public QWidget {
    Q_OBJECT

public:
    static constexpr int pointsCourbe = 200;

    TPanneauAjustement(TRunCinetique& run, Tgraphe& graphe, std::function<void()> redessine,
                       QWidget* parent = nullptr);
    ~TPanneauAjustement() override;

    TAjustementDirect& direct() { return direct_; }
    // Checkable, for a tool bar and a menu: the same switch as the box.
    QAction* action() const { return action_; }

    QCheckBox* AjustementCB = nullptr;
    QComboBox* OrdreCB = nullptr;
    QCheckBox* FenetreCB = nullptr;
    QSpinBox* DebutSE = nullptr;
    QSpinBox* FinSE = nullptr;
    QLabel* Resultat = nullptr;
    QPushButton* CopieBtn = nullptr;
    QPushButton* ReperesBtn = nullptr;
    QCheckBox* ResidusCB = nullptr;
    TVueGraphe* Residus = nullptr;

    void CopieClick();
    // The window of time from the run's first marker to its last.
    void ReperesClick();

private:
    void relieRun(TRunCinetique& run);
    void appliqueReglages();
    void resultatChange(const QString& texte);
    void annonce(const QString& texte);
    void traceCourbe();
    void traceResidus();
    void actualiseReperes();

    TRunCinetique& run_;
    Tgraphe& graphe_;
    std::function<void()> redessine_;
    TAjustementDirect direct_;
    std::unique_ptr<Tgraphe> grapheResidus_;
    QAction* action_ = nullptr;
};
