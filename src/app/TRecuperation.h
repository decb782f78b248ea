#pragma once

#include "common/TJournalMesures.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TCinetiqueForm;
class TFormMain;

// At start-up: the journals left by curves that were neither exported nor
// cleared (a crash, a power cut, or a session ended without saving) are
// offered back. "Oui" puts each curve back into its window, ready to be
// exported or printed; "Non" sets the files aside, renamed, never deleted;
// no answer (the program stopped while asking, the box closed) leaves them
// to be offered at the next start. A journal another process holds (a copy
// still measuring into it) is never touched nor offered; one that cannot be
// read is set aside, and the user is told where.
class TRecuperation {
public:
    enum class Reponse { oui, non, sansReponse };

    static inline const QString question =
        QStringLiteral("Des mesures de la session précédente n'ont pas été sauvegardées. Les récupérer ?");
    static inline const QString texteIllisible =
        QStringLiteral("Le journal « %1 » ne peut être lu : il a été mis de côté sous le nom « %2 ».");
    static inline const QString& suffixeEcarte = TJournalMesures::suffixeEcarte;

    explicit TRecuperation(QString dossier);

    // The journals that hold at least one complete point (or kept curve).
    // Those that hold none (a scan that never sent a point) are removed:
    // nothing was measured. Those that cannot be read are set aside.
    QStringList journaux() const;

    // Asks when there is anything to bring back; the question is given what
    // each journal holds, one line each. ouvreCinetique gives the kinetics
    // window, created if needed; avis tells of a journal set aside unread.
    void propose(TFormMain& principale, const std::function<TCinetiqueForm&()>& ouvreCinetique,
                 const std::function<Reponse(const QString& detail)>& question,
                 const std::function<void(const QString&)>& avis = {}) const;

    // What a journal holds, as the question and the windows say it.
    static QString resume(const QString& nom, const TCourbeJournal& journal);

    // The default question box (TQuestionRecuperation) and warning box.
    static Reponse demande(const QString& detail);
    static void avertit(const QString& texte);

private:
    using TJournauxTenus = std::vector<std::unique_ptr<TJournalMesures>>;
    TJournauxTenus retiens(QStringList* illisibles) const;

    QString dossier_;
};
