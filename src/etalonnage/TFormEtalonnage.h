#pragma once

#include "etalonnage/TSerieEtalonnage.h"
#include "graph/Tgraphe.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPrinter;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TVueGraphe;

// The "Étalonnage" window: the settings of a Beer–Lambert calibration, its
// standards (with their residuals) and unknowns in two tables, the standards
// and the line on a graph, and what they give, in words a screen reader
// reads. The instrument and the kept curves reach it through
// the functions below, which the program sets; without them "Mesurer" and
// "Depuis les courbes conservées" stay disabled.
class TFormEtalonnage : public QWidget {
    Q_OBJECT

public:
    explicit TFormEtalonnage(QWidget* parent = nullptr);
    ~TFormEtalonnage() override;

    TSerieEtalonnage& serie() { return serie_; }

    // One absorbance read at the wavelength, as "Abs ?" reads it, told to
    // `fin` once read (none when the reading failed: the instrument's window
    // says why). False when no reading may start now.
    using TFinMesure = std::function<void(std::optional<double>)>;
    std::function<bool(int lambda, TFinMesure fin)> mesure;
    // The kept curves' absorbance at the wavelength (name, value), for those
    // that reach it.
    std::function<std::vector<std::pair<QString, double>>(int lambda)> absorbancesConservees;
    // File names, as the file boxes give them; replaceable by tests. Empty:
    // cancelled.
    std::function<QString()> choisitFichierALire;
    std::function<QString()> choisitFichierAEcrire;
    // The printer the page goes to, chosen in the system's print box; null:
    // cancelled. Replaceable by tests.
    std::function<std::unique_ptr<QPrinter>()> imprimante;
    // What could not be done, in a box; replaceable by tests.
    std::function<void(const QString&)> signale;

    // Makes the buttons' state follow the functions set.
    void actualise();

    QTableWidget* Etalons = nullptr;
    QTableWidget* Inconnues = nullptr;
    QLabel* Resultat = nullptr;
    TVueGraphe* Graphe = nullptr;
    QSpinBox* LambdaSE = nullptr;
    QComboBox* UniteCB = nullptr;
    QDoubleSpinBox* CheminSE = nullptr;
    QCheckBox* OrigineCB = nullptr;
    QDoubleSpinBox* LimiteSE = nullptr;
    QPushButton* MesureEtalonBtn = nullptr;
    QPushButton* MesureInconnueBtn = nullptr;
    QPushButton* ConserveesBtn = nullptr;

    void MesureEtalonClick();
    void MesureInconnueClick();
    void ConserveesClick();
    void AjouteEtalonClick();
    void AjouteInconnueClick();
    void SupprimeEtalonClick();
    void SupprimeInconnueClick();
    void OuvreClick();
    void EnregistreClick();
    void CopieClick();
    void ImprimeClick();
    // The page printed: settings, standards, line, unknowns and the graph.
    QString pageHtml() const;

private:
    QWidget* construitReglages();
    QWidget* construitEtalons();
    QWidget* construitInconnues();
    QWidget* construitBoutons();
    void reglagesVersSerie();
    void serieVersVue();
    void celluleModifiee(QTableWidget* table, int rangee, int colonne);
    void remplitEtalons();
    void remplitInconnues();
    void traceGraphe();

    TSerieEtalonnage serie_;
    Tgraphe graphe_;
    bool remplissage_ = false;
};
