#pragma once

#include "common/TFichierIni.h"
#include "rapport/ContenuRapport.h"
#include "rapport/TDialogueRapport.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QPrinter;
class QWidget;
class TPageRapport;
class Tgraphe;

// What a window gives its report: what goes on the page besides the graph,
// whether its link is in a command, and its status line.
struct TLiensRapport {
    std::function<TContenuRapport()> contenu;
    std::function<bool()> occupe;
    std::function<void(const QString&)> message;
};

// "Rapport…" of a graph's pop-up menu (and Ctrl+P in its window): the
// report's dialog, then the system's print dialog or a save dialog, then the
// page (TPageRapport). The names typed, the last destination and the last
// folder are remembered in the settings file's [Rapport] section once a
// report has gone out; a cancel at any step changes nothing.
class TActionsRapport : public QObject {
    Q_OBJECT

public:
    static inline const QString section = QStringLiteral("Rapport");
    static inline const QString filtre = QStringLiteral("Document PDF (*.pdf)");
    static inline const QString texteMesureEnCours =
        QStringLiteral("Rapport non fait : une commande de l'appareil est en cours, réessayer à sa fin");

    // Appends the item to the menu and its shortcut to fenetre, the parent of
    // the boxes.
    TActionsRapport(Tgraphe& graphe, QWidget& fenetre, QMenu& menu, TCheminsIni cheminIni, TLiensRapport liens);
    ~TActionsRapport() override;

    QAction* RapportItem;

    // The whole road, now; true when the report was printed or written.
    bool RapportClick();
    // The item's road: the boxes never open inside a command of the link,
    // whose wait they would hold (a run would stop reading meanwhile). While
    // one runs they wait for its end, up to attenteMaxMs; past that the
    // status line says why nothing opened.
    void demandeQuandLibre(int attenteMs = 0);
    int attenteMaxMs = 3000;

    // Replaceable in tests: the report's dialog (none: cancelled), the
    // system's print dialog (null: cancelled), the save dialog from a
    // proposed path (empty: cancelled), the error box, the clock.
    std::function<std::optional<TDemandeRapport>(QWidget* parent, const TDemandeRapport& depart)> dialogue;
    std::function<std::unique_ptr<QPrinter>(QWidget* parent)> imprimante;
    std::function<QString(QWidget* parent, const QString& proposition)> fichierPdf;
    std::function<void(QWidget* parent, const QString& texte)> boiteErreur;
    std::function<QDateTime()> maintenant;
    // Results that the window does not hold (the calibration's), set by the
    // program; they follow the window's own.
    std::function<std::vector<TSectionRapport>()> complements;

    // What the settings hold, as the dialog offers it; and the PDF's place
    // the save dialog proposes for those names.
    TDemandeRapport derniereDemande() const;
    QString proposition(const TNomsRapport& noms) const;

private:
    bool imprime(TPageRapport& page);
    // The file written, empty when cancelled or not written.
    QString enregistre(TPageRapport& page, const TNomsRapport& noms);
    void retient(const TDemandeRapport& demande, const QString& pdf);

    Tgraphe& graphe_;
    QWidget& fenetre_;
    TCheminsIni cheminIni_;
    TLiensRapport liens_;
};
