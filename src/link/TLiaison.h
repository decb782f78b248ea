#pragma once

#include "common/CharSet.h"
#include "link/TComPort.h"
#include "link/TCommande.h"
#include "link/TIssueCommande.h"
#include "link/TNomsPorts.h"
#include "link/TPointeurOccupe.h"
#include "link/TRechercheInstrument.h"
#include "link/Reponses.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class THoteLiaison;

// The instrument link: the serial channel, what it has received, the command
// handshake and the reading of reply lines, which it hands on by signals (a
// point, the end of results). The spectrum measurement owns one and drives
// it. What the user sees of the link it says by signals; only what must wait
// for the user (choosing a port, the error box) goes through THoteLiaison.
// Whoever shows these signals connects them directly: the waits go on as
// soon as the window has been refreshed, and read what it shows.
//
// Every wait here is a loop of passes on the user-interface thread: let the
// channel work, process events (the serial notifications run then), wait
// 100 ms in a nested event loop, then test. Nothing is locked: only the
// window's enabled buttons keep a second command from starting inside a wait.
class TLiaison : public QObject {
    Q_OBJECT

    // First, so that they outlive the channel that uses them.
    THoteLiaison& hote_;
    TNomsPorts noms_;

public:
    static inline const QString textePerte = QStringLiteral("Liaison série perdue");
    static inline const QString texteCapacite =
        QStringLiteral("Capacité maximale atteinte : 2001 points");
    static inline const QString texteIllisible =
        QStringLiteral("Valeur illisible reçue de l'instrument : ligne ignorée");
    static inline const QString texteInattendue =
        QStringLiteral("Ligne inattendue reçue de l'instrument : ignorée");
    static inline const QString texteFerme = QStringLiteral("Port fermé : cliquer sur connecter");
    static inline const QString texteRefus =
        QStringLiteral("Commande refusée : un transfert est en cours");
    static inline const QString texteRefusRecherche =
        QStringLiteral("Commande refusée : recherche de l'instrument en cours");
    static constexpr qsizetype longueurReponse = 255;

    TLiaison(THoteLiaison& hote, const TCheminsIni& cheminIni, QObject* parent = nullptr);
    ~TLiaison() override;

    // What the link has received.
    QByteArray reponse;
    quint16 trNul = 0;
    quint16 trEOT = 0;
    quint16 trENQ = 0;
    CharSet dernierCarac;
    bool arretForce = false;

    TComPort VoieSerie;

    // Ports.
    void ConnectBtnClick(bool enfonce);
    // The list's entries say what each port is ("COM17 — ttyUSB0 (FTDI ...)");
    // a port lost while open stays listed, as absent, and chosen, so that
    // "Connecter" finds it again once it is back.
    void listePorts();
    void ComPortsChange(const QString& texte);
    QString nomPort(int n) const;
    bool portExiste(int n) const;
    // Where the list learns what is plugged in (tests give made-up ports).
    void setEnumeration(std::shared_ptr<const TEnumerationPorts> systeme);

    // "Rechercher l'instrument": starts trying the free ports, or stops a
    // search under way. Nothing starts while the port is open or a command
    // is under way; the port found becomes the chosen one, and the user
    // connects.
    void basculeRecherche();
    bool rechercheEnCours() const { return recherche_.enCours(); }
    TRechercheInstrument& recherche() { return recherche_; }

    // What the status line says instead of the window's prompt: the lost
    // line, or the reason kept since the last command ended (a failure to
    // open, the outcome of a search...). Empty when the prompt stands.
    QString messageImpose() const;

    // Handshake. A command waits for its EOT; a measurement for its ENQ,
    // after which its results come until EOT. The kind of a command is what
    // commandeTerminee reports.
    bool envoieChaine(const QByteArray& s);
    bool envoieCommande(const QByteArray& cmd);
    bool executeCommande(const QByteArray& cmd, TCommande genre = TCommande::eAutre);
    bool lanceMesure(const QByteArray& cmd, TCommande genre = TCommande::eAutre);
    // An EOT is awaited: a command or a measurement was sent and neither its
    // EOT, Stop, a lost line nor the port's opening or closing has ended it.
    bool finAttendue() const { return finAttendue_; }
    void StopBtnClick();

    // Reply lines. A line is handed on only where its shape fits the
    // exchange it belongs to: a point line in the scan (also after Stop, the
    // instrument still finishing it), a single value as the reading; any
    // other line is acknowledged, counted and dropped.
    void litPoint();
    void litAbs();
    int lignesIgnorees() const { return lignesIgnorees_; }

    // How the last command's wait ended.
    TIssueCommande issue() const { return issue_; }
    // Ends any wait as Stop does, and keeps the reason on the status lines
    // until the next command.
    void abandonne(const QString& raison);
    // The window is closing: every wait ends and no command starts again.
    void setFermeture();
    bool seFerme() const { return fermeture_; }
    // Someone beside the window follows how commands end (TAccesMesure):
    // the outcome of a command then stays on the status lines after the
    // refresh that ends it, instead of giving way to the prompt.
    void setIssueSuivie(bool suivie) { issueSuivie_ = suivie; }

    // The application-wide busy pointer, never stacked.
    void pointeurOccupe();
    void pointeurNormal();
    bool estOccupe() const { return pointeur_.estOccupe(); }

    // The millisecond counter of the answer timer and the length of a wait
    // pass, so that tests run five-second time-outs in milliseconds.
    void setHorloge(std::function<std::uint32_t()> horloge);
    void setDureePasse(int ms);

    bool liaisonPerdue() const { return liaisonPerdue_; }

    // A command is under way: in its handshake or its wait, or its results
    // announced and not yet ended by EOT, Stop or a lost line; or a search
    // for the instrument. A command whose handshake failed is over, whatever
    // state it left.
    bool enCommande() const;

    // The status lines of every window; once the line is lost, they say so
    // instead.
    void afficheMessage(const QString& texte);
    // Every window that shows the link's state refreshes, then what the
    // status line must keep is written again.
    void setBoutons();

public Q_SLOTS:
    void VoieSerieTriggerAvail(quint16 Count);
    void VoieSerieTriggerData(quint16 TriggerHandle);

Q_SIGNALS:
    // ---- What the window shows ------------------------------------------
    // The status line's text.
    void messageAffiche(const QString& texte);
    // The buttons and the status prompt are derived again from the state.
    void boutonsARafraichir();
    // Results are coming in: Stop is enabled.
    void stopActive();
    // The read-only absorbance field's text (empty while a reading is asked).
    void absorbanceAffichee(const QString& texte);
    // The port list: its entries ("COM3") and the selected one, -1 for none.
    void listePortsChangee(const QStringList& entrees, int selection);

    // After the 100 ms of every wait pass.
    void passeTerminee();
    // A reading's value, once acknowledged: every one, whoever asked.
    void absorbanceLue(double absorbance);
    // A command's wait is over, with how it ended (see issue()). For a
    // measurement that is the wait for its results to be announced; a
    // command refused, or whose handshake went unanswered, ends eEchouee.
    void commandeTerminee(TCommande genre, TIssueCommande issue);
    // With every refresh of the link's state, before and after each wait.
    void etatRafraichi();

    // ---- What arrived, for the spectrum measurement ----------------------
    // A point line of the scan, acknowledged once the handlers return.
    void pointRecu(double lambda, double absorbance);
    // EOT: the command or the measurement has ended.
    void finResultats();
    // Its end is no longer awaited without an EOT: Stop, the line lost, the
    // port opened or closed, or a measurement whose results never came.
    void attenteAbandonnee();

private:
    bool enregistreDeclencheurs();
    void traiteDeclencheur(quint16 handle);
    void lienPerdu();
    quint16 choixPortNul();
    QStringList entreesPorts(std::vector<int>* numeros) const;
    QString retientParId(int numero);
    void rechercheEssaie(int numero);
    void rechercheTerminee(int numero, bool arretee);
    void garde(const QString& texte);
    void termineExecution(const QByteArray& cmd);
    bool refuseCommande();
    bool finit(TCommande genre, TIssueCommande issue);
    bool interrompu(unsigned interruptions) const { return interruptions != interruptions_; }
    void interromps();
    void ignoreLigne(const QString& texte);
    void abandonneAttente();
    void envoieACK();
    void laisseTravailler();
    void dort();
    void attendUnePasse();

    TPointeurOccupe pointeur_;
    std::function<std::uint32_t()> horloge_;
    int dureePasse_ = 100;
    bool liaisonPerdue_ = false;
    // Every loss of the line and every closing by the user during a command:
    // a wait that sees it change ends as interrupted.
    unsigned interruptions_ = 0;
    bool fermeParUtilisateur_ = false;
    bool fermeture_ = false;
    bool issueSuivie_ = false;
    TIssueCommande issue_ = TIssueCommande::eFaite;
    // The measurement whose reply lines are expected.
    enum class TEchange { eAucun, eBalayage, eLecture };
    TEchange echange_ = TEchange::eAucun;
    TLigneAnalysee ligne_;
    int lignesIgnorees_ = 0;
    bool ignoreeSignalee_ = false;
    // Shown again after every refresh until the next command starts.
    QString messageGarde_;
    bool echecOuverture_ = false;
    bool finAttendue_ = false;
    int attentes_ = 0;
    bool resultatsAnnonces_ = false;
    // The port lost while open, listed until it comes back or another is
    // chosen; 0 for none.
    int numeroPerdu_ = 0;
    TRechercheInstrument recherche_;
};
