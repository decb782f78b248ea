#pragma once

#include "session/TSession.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;
class TFichierIni;
class TFormMain;

// "Enregistrer la session…" and "Ouvrir une session…" of the main graph's
// pop-up menu, beside "Ajouter une courbe de référence…": the afternoon's
// curves, markers, zoom and panel settings in one file, and back. Opening
// never touches a blank or a scan under way, nor its journal: it is refused
// while one runs. Otherwise the session's curves take the graph's place,
// once the user agreed to lose what was not saved; a file refused, a
// question answered "Non" or a dialog cancelled changes nothing. Both
// dialogs open in the folder of the last session chosen, which the settings
// file keeps ([Session] Dossier).
class TActionsSession : public QObject {
    Q_OBJECT

public:
    static inline const QString filtres = QStringLiteral("Sessions Lumko (*.lumko);;Tous les fichiers (*)");
    static inline const QString texteEnMesure = QStringLiteral(
        "Session non %1 : un blanc ou un spectre est en cours ; attendre sa fin ou appuyer sur Stop.");
    static inline const QString question =
        QStringLiteral("Les courbes affichées n'ont pas été sauvegardées. Les remplacer par celles de la session « %1 » ?");

    TActionsSession(TFormMain& fenetre, QMenu& menu);
    ~TActionsSession() override;

    QAction* EnregistreSessionItem;
    QAction* OuvreSessionItem;

    void EnregistreSessionClick();
    void OuvreSessionClick();
    // The same without the dialog: true when the file was written whole, or
    // when the session was opened.
    bool enregistre(const QString& chemin);
    bool ouvre(const QString& chemin);

    // The folder the dialogs open in, kept in the settings file.
    QString dossier() const { return dossier_; }
    void litIni(const TFichierIni& ini);
    void ecritIni(const TFichierIni& ini) const;

    // Replaceable in tests: the dialogs (the file chosen, empty when
    // cancelled; dossier: where they open), the question before curves not
    // saved are replaced (true: replace them), the box for what failed and
    // the one for what the user should know.
    std::function<QString(QWidget* parent, const QString& dossier)> dialogueEnregistrement;
    std::function<QString(QWidget* parent, const QString& dossier)> dialogueOuverture;
    std::function<bool(QWidget* parent, const QString& texte)> questionRemplacement;
    std::function<void(QWidget* parent, const QString& texte)> boiteErreur;
    std::function<void(QWidget* parent, const QString& texte)> boiteInformation;

private:
    bool mesureEnCours(const QString& action);
    void retiensDossier(const QString& chemin);
    TSession sessionFenetre(int& ecartes);
    TReglagesSession reglagesFenetre() const;
    bool courbesNonSauvees() const;
    void appliqueReglages(const TReglagesSession& r);
    void appliqueCourbes(const TSession& session);

    TFormMain& fenetre_;
    QString dossier_;
    // The curves of the last session saved or opened: replacing them loses
    // nothing.
    std::unique_ptr<TSession> derniere_;
};
