#pragma once

#include "import/ChargementReference.h"
#include "import/TConditionsEpsilon.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QEvent;
class QMenu;
class QWidget;
class TFichierIni;
class Tgraphe;

// "Ajouter une courbe de référence…" of the main graph's pop-up menu, and
// files dropped onto the window: each file becomes a kept curve named after
// it. The current curve, its scan and its journal are never touched; a file
// that cannot be read changes nothing and is named in the message. Files of
// molar absorptivities ask once, for all the files chosen together, the
// concentration and path that draw them; cancelling opens none of them.
class TActionsReference : public QObject {
    Q_OBJECT

public:
    static inline const QString filtres = QStringLiteral(
        "Spectres (*.tb3 *.txt *.jdx *.dx *.jcm *.csv);;Lumko (*.tb3);;Tableur ASCII (*.txt);;"
        "JCAMP-DX (*.jdx *.dx *.jcm);;CSV (*.csv);;Tous les fichiers (*)");

    // Appends the item to the menu and takes the files dropped onto fenetre;
    // redessine repaints the graph once curves were added.
    TActionsReference(Tgraphe& graphe, QWidget& fenetre, QMenu& menu, std::function<void()> redessine);

    QAction* AjouteReferenceItem;

    void AjouteReferenceClick();
    // Reads every file, adds those that hold a spectrum, then says in one box
    // what was refused and in another what the user should know. Returns
    // how many curves were added; none when the question was cancelled.
    int ajouteFichiers(const QStringList& chemins);

    // The concentration and path the question offers: the last ones given,
    // kept in the settings file from one session to the next.
    TConditionsEpsilon conditions;
    void litReglages(const TFichierIni& ini);
    void ecritReglages(const TFichierIni& ini) const;

    // Replaceable in tests: the open dialog (the files chosen, none when
    // cancelled), the box for refused files and the one for remarks, and
    // the question for files of ε (what it explains, the values offered;
    // the values given, none when cancelled).
    std::function<QStringList(QWidget* parent)> dialogue;
    std::function<void(QWidget* parent, const QString& texte)> boiteErreur;
    std::function<void(QWidget* parent, const QString& texte)> boiteInformation;
    std::function<std::optional<TConditionsEpsilon>(QWidget* parent, const QString& explication,
                                                    const TConditionsEpsilon& proposees)>
        questionEpsilon;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    int ajoute(std::vector<TReferenceChargee>& lues);

    Tgraphe& graphe_;
    QWidget& fenetre_;
    std::function<void()> redessine_;
};
