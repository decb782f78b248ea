#pragma once

#include "common/TFichierIni.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QWidget;
class TCinetiqueForm;
class TFormMain;

// "Exporter pour tableur…" of both windows: every curve the window shows in
// one CSV file (TexteTableur.h), in the user's locale. The item is the one
// of the "Sauver" button's menu; it is also put beside "Enregistrer
// l'image…" in the graph's pop-up menu, since "Sauver" stays disabled while
// there is no scan or run to hand over, and kept and reference curves are
// worth a spreadsheet all the same. It is enabled while there is something
// to write. Nothing is marked saved: the file is no hand-over, and the
// journals and the "Sauvegarde" question go on as before.
class TExportTableur : public QObject {
    Q_OBJECT

public:
    static inline const QString filtres = QStringLiteral("Tableur CSV (*.csv);;Tous les fichiers (*)");
    static inline const QString titreDialogue = QStringLiteral("Exporter pour tableur");
    static inline const QString texteRien = QStringLiteral("Aucune courbe à exporter.");
    static inline const QString texteExporte = QStringLiteral("Fichier pour tableur enregistré : « %1 »");
    // Where the folder of the last file goes in the settings file.
    static inline const QString section = QStringLiteral("Tableur");
    static inline const QString cleDossier = QStringLiteral("Dossier");

    explicit TExportTableur(TCheminsIni cheminIni, QObject* parent = nullptr);

    // Makes the window's item export, and puts it in the graph's menu too.
    void brancheSpectre(TFormMain& fenetre);
    void brancheCinetique(TCinetiqueForm& fenetre);

    // True when the file was written whole. False when there was nothing to
    // write, the dialog was cancelled (nothing changes) or the writing
    // failed (the user is told why, and no file is left).
    bool exporte(TFormMain& fenetre);
    bool exporte(TCinetiqueForm& fenetre);

    // The folder the dialog opens in: the last one a file was chosen in,
    // while it exists.
    QString dossierRetenu() const;

    // Replaceable in tests: the save dialog (the name chosen, empty when
    // cancelled; it opens in dossier and asks before replacing a file) and
    // the box that says what went wrong.
    std::function<QString(QWidget* parent, const QString& dossier)> dialogue;
    std::function<void(QWidget* parent, const QString& texte)> boiteErreur;

private:
    void place(QAction& item, QMenu& menuSauver, QMenu& menuGraphe, QAction* apres,
               const std::function<bool()>& possible);
    // The name chosen, with ".csv" when typed without an extension; empty
    // when cancelled.
    QString choisit(QWidget& fenetre);
    bool ecrit(QWidget& fenetre, const QString& chemin, const QStringList& lignes);
    void retientDossier(QWidget& fenetre, const QString& chemin);

    TCheminsIni cheminIni_;
};
