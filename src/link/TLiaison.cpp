#include "link/TLiaison.h"

#include "link/Commandes.h"
#include "link/Reponses.h"
#include "link/THoteLiaison.h"
#include "link/Tics.h"
#include "common/TTransfertEnCours.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace {

QString texte(const QByteArray& octets)
{
    return QString::fromLatin1(octets);
}

const QString texteEssai = QStringLiteral("Recherche de l'instrument : essai de COM%1");
const QString texteTrouve = QStringLiteral("Instrument trouvé sur COM%1 : cliquer sur connecter");
const QString texteAucunTrouve = QStringLiteral("Aucun port n'a répondu comme l'instrument");
const QString texteRechercheArretee = QStringLiteral("Recherche arrêtée");
const QString texteAucunPortLibre = QStringLiteral("Aucun port série libre à essayer");
const QString texteOccupe = QStringLiteral("port utilisé par un autre programme, non essayé : %1");
const QString texteOccupes = QStringLiteral("ports utilisés par un autre programme, non essayés : %1");
const QString texteNonRetabli = QStringLiteral("réglages d'origine non rétablis sur %1");

QString nomsDesPorts(const std::vector<int>& numeros)
{
    QStringList noms;
    for (const int n : numeros) noms << QStringLiteral("COM%1").arg(n);
    return noms.join(QStringLiteral(", "));
}

// What the search met besides its outcome, to follow it on the status line.
QString suiteBilan(const TRechercheInstrument::TBilan& bilan)
{
    QString suite;
    if (!bilan.occupes.empty())
        suite += QStringLiteral(" ; ")
                 + (bilan.occupes.size() == 1 ? texteOccupe : texteOccupes).arg(nomsDesPorts(bilan.occupes));
    if (!bilan.nonRetablis.empty())
        suite += QStringLiteral(" ; ") + texteNonRetabli.arg(nomsDesPorts(bilan.nonRetablis));
    return suite;
}

constexpr int renvoisMax = 6;

// Counts a command as under way for as long as its call lasts.
class TCommandeEnCours {
public:
    explicit TCommandeEnCours(int& attentes) : attentes_(attentes) { ++attentes_; }
    ~TCommandeEnCours() { --attentes_; }
    TCommandeEnCours(const TCommandeEnCours&) = delete;
    TCommandeEnCours& operator=(const TCommandeEnCours&) = delete;

private:
    int& attentes_;
};

} // namespace

TLiaison::TLiaison(THoteLiaison& hote, const TCheminsIni& cheminIni, QObject* parent)
    : QObject(parent)
    , hote_(hote)
    , noms_(cheminIni)
    , VoieSerie(noms_)
    , horloge_(horlogeSysteme)
{
    connect(&VoieSerie, &TComPort::OnTriggerAvail, this, &TLiaison::VoieSerieTriggerAvail);
    connect(&VoieSerie, &TComPort::OnTriggerData, this, &TLiaison::VoieSerieTriggerData);
    connect(&VoieSerie, &TComPort::portPerdu, this, &TLiaison::lienPerdu);
    connect(&VoieSerie, &TComPort::ouverture, this, [this] {
        liaisonPerdue_ = false;
        numeroPerdu_ = 0;
        messageGarde_.clear();
    });
    VoieSerie.setChoixPort([this] { return choixPortNul(); });
    connect(&recherche_, &TRechercheInstrument::essai, this, &TLiaison::rechercheEssaie);
    connect(&recherche_, &TRechercheInstrument::terminee, this, &TLiaison::rechercheTerminee);
}

TLiaison::~TLiaison() = default;

// ---- Ports -----------------------------------------------------------------

void TLiaison::ConnectBtnClick(bool enfonce)
{
    if (!enfonce) {
        // A command cut short by the user's disconnection did not happen, and
        // nothing may open the port again behind the user's back.
        if (enCommande()) interromps();
        fermeParUtilisateur_ = true;
        VoieSerie.setOpen(false);
    } else {
        fermeParUtilisateur_ = false;
        recherche_.arrete();
        // The user acts on a lost line: what becomes of this attempt is what
        // the status line says from now on.
        liaisonPerdue_ = false;
        if (!VoieSerie.setOpen(true) || !enregistreDeclencheurs()) {
            const QString raison = VoieSerie.erreur();
            VoieSerie.setOpen(false);
            listePorts();
            garde(raison);
        } else {
            garde(retientParId(VoieSerie.ComNumber()));
        }
    }
    abandonneAttente();
    setBoutons();
}

void TLiaison::interromps()
{
    ++interruptions_;
    arretForce = true;
    resultatsAnnonces_ = false;
    if (echange_ == TEchange::eLecture) echange_ = TEchange::eAucun;
}

// Once for the life of the channel: the registrations survive closing,
// reopening and a change of port.
bool TLiaison::enregistreDeclencheurs()
{
    const std::pair<quint16*, char> declencheurs[] = {
        {&trEOT, octetEOT}, {&trENQ, octetENQ}, {&trNul, octetNUL}};
    for (auto [handle, octet] : declencheurs) {
        if (*handle != 0) continue;
        *handle = VoieSerie.AddDataTrigger(QByteArray(1, octet), true);
        if (*handle == 0) return false;
    }
    return true;
}

void TLiaison::listePorts()
{
    const int courant = VoieSerie.ComNumber();
    std::vector<int> numeros;
    const QStringList entrees = entreesPorts(&numeros);
    int selection = -1;
    for (std::size_t i = 0; i < numeros.size(); ++i)
        if (numeros[i] == courant) selection = static_cast<int>(i);
    if (selection < 0 && !entrees.isEmpty()) {
        selection = 0;
        if (courant <= TNomsPorts::numeroMax || !portExiste(courant))
            VoieSerie.setComNumber(static_cast<quint16>(numeros.front()));
    }
    Q_EMIT listePortsChangee(entrees, selection);
}

void TLiaison::ComPortsChange(const QString& texte)
{
    const int numero = TNomsPorts::numeroDe(texte);
    // Only an entry of the list gives a number; edited text is ignored.
    if (numero <= 0 || numero > 0xFFFF) return;
    if (numero != numeroPerdu_) numeroPerdu_ = 0;
    if (!VoieSerie.setComNumber(static_cast<quint16>(numero))) {
        hote_.afficheErreur(VoieSerie.erreur());
        return;
    }
    const QString echec = retientParId(numero);
    if (!echec.isEmpty()) afficheMessage(echec);
}

// Empty when done, or when there was nothing to record.
QString TLiaison::retientParId(int numero)
{
    try {
        noms_.retientParId(numero);
    } catch (const EEcritureIni& e) {
        return QStringLiteral("COM%1 non enregistré dans les réglages : %2").arg(QString::number(numero), e.texte());
    }
    return {};
}

void TLiaison::setEnumeration(std::shared_ptr<const TEnumerationPorts> systeme)
{
    noms_.setSysteme(std::move(systeme));
}

QString TLiaison::nomPort(int n) const
{
    return noms_.nomPort(n);
}

bool TLiaison::portExiste(int n) const
{
    return noms_.portExiste(n);
}

QStringList TLiaison::entreesPorts(std::vector<int>* numeros) const
{
    const int perdu = numeroPerdu_ == VoieSerie.ComNumber() ? numeroPerdu_ : 0;
    QStringList entrees;
    for (const TNomsPorts::TEntree& e : noms_.liste(perdu)) {
        entrees << e.texte;
        numeros->push_back(e.numero);
    }
    return entrees;
}

// ---- Search ----------------------------------------------------------------

void TLiaison::basculeRecherche()
{
    if (recherche_.enCours()) {
        recherche_.arrete();
        return;
    }
    if (VoieSerie.Open() || enCommande() || fermeture_) return;
    liaisonPerdue_ = false;
    std::vector<TRechercheInstrument::TCandidat> candidats;
    for (const TNomsPorts::TEntree& e : noms_.liste())
        if (e.presence == TPresence::eAccessible) candidats.push_back({e.numero, e.chemin});
    if (candidats.empty()) {
        garde(texteAucunPortLibre);
        setBoutons();
        return;
    }
    recherche_.lance(std::move(candidats));
}

void TLiaison::rechercheEssaie(int numero)
{
    garde(texteEssai.arg(numero));
    setBoutons();
}

void TLiaison::rechercheTerminee(int numero, bool arretee)
{
    const TRechercheInstrument::TBilan& bilan = recherche_.bilan();
    if (numero > 0) {
        numeroPerdu_ = 0;
        VoieSerie.setComNumber(static_cast<quint16>(numero));
        const QString echec = retientParId(numero);
        listePorts();
        garde(texteTrouve.arg(numero) + suiteBilan(bilan)
              + (echec.isEmpty() ? QString() : QStringLiteral(" ; ") + echec));
    } else {
        // Every port held by others: none was free to try.
        const bool aucunLibre = bilan.essayes.empty() && !bilan.occupes.empty();
        garde((arretee ? texteRechercheArretee : aucunLibre ? texteAucunPortLibre : texteAucunTrouve)
              + suiteBilan(bilan));
    }
    setBoutons();
}

void TLiaison::garde(const QString& texte)
{
    messageGarde_ = texte;
}

QString TLiaison::messageImpose() const
{
    return liaisonPerdue_ ? textePerte : messageGarde_;
}

quint16 TLiaison::choixPortNul()
{
    std::vector<int> numeros;
    const QStringList entrees = entreesPorts(&numeros);
    const int choix = hote_.choisitPort(entrees);
    if (choix < 0 || choix >= static_cast<int>(numeros.size())) return 0;
    return static_cast<quint16>(numeros[static_cast<std::size_t>(choix)]);
}

// ---- Notifications ---------------------------------------------------------

void TLiaison::VoieSerieTriggerAvail(quint16 Count)
{
    for (int i = 0; i < Count; ++i) {
        const std::uint8_t c = VoieSerie.GetChar();
        if (c < 32)
            dernierCarac.ajoute(c);
        else if (reponse.size() < longueurReponse)
            reponse += static_cast<char>(c);
    }
}

void TLiaison::VoieSerieTriggerData(quint16 TriggerHandle)
{
    // The channel goes on whatever a handler meets.
    try {
        traiteDeclencheur(TriggerHandle);
    } catch (const std::exception& e) {
        hote_.afficheErreur(QString::fromLocal8Bit(e.what()));
    }
}

void TLiaison::traiteDeclencheur(quint16 handle)
{
    if (handle == trNul) {
        ligne_ = analyseLigne(reponse);
        if (ligne_.forme == TFormeLigne::eVide) return;
        const bool point = ligne_.forme == TFormeLigne::ePoint;
        const bool valeur = ligne_.forme == TFormeLigne::eValeur;
        if (echange_ == TEchange::eBalayage && point)
            litPoint();
        else if (echange_ == TEchange::eLecture && valeur)
            litAbs();
        else
            ignoreLigne(ligne_.forme == TFormeLigne::eIllisible || (echange_ == TEchange::eBalayage && valeur)
                            ? texteIllisible
                            : texteInattendue);
    }
    if (handle == trEOT) {
        envoieACK();
        pointeurNormal();
        finAttendue_ = false;
        Q_EMIT finResultats();
        resultatsAnnonces_ = false;
        if (echange_ == TEchange::eLecture) echange_ = TEchange::eAucun;
        setBoutons();
    }
    if (handle == trENQ) envoieACK();
}

// The instrument still gets its ACK, so that it goes on; the user learns
// once per command that something was dropped.
void TLiaison::ignoreLigne(const QString& texte)
{
    reponse.clear();
    ++lignesIgnorees_;
    envoieACK();
    if (ignoreeSignalee_) return;
    ignoreeSignalee_ = true;
    messageGarde_ = texte;
    afficheMessage(texte);
}

// A lost line ends every wait as Stop would; what has arrived stays.
void TLiaison::lienPerdu()
{
    liaisonPerdue_ = true;
    numeroPerdu_ = VoieSerie.ComNumber();
    interromps();
    reponse.clear();
    pointeurNormal();
    abandonneAttente();
    listePorts();
    setBoutons();
}

// ---- Handshake -------------------------------------------------------------

bool TLiaison::envoieChaine(const QByteArray& s)
{
    dernierCarac.vide();
    if (fermeParUtilisateur_ && !VoieSerie.Open()) return false;
    if (!VoieSerie.PutString(s)) {
        echecOuverture_ = !VoieSerie.Open();
        return false;
    }
    echecOuverture_ = false;
    arretForce = false;
    std::uint32_t debut = horloge_();
    int renvois = 0;
    const unsigned interruptions = interruptions_;
    for (;;) {
        laisseTravailler();
        if (interrompu(interruptions)) break;
        if (dernierCarac.contient(octetNAK)) {
            VoieSerie.PutString(s);
            dernierCarac.vide();
            debut = horloge_();
            ++renvois;
        }
        dort();
        if (dernierCarac.contient(octetACK) || renvois >= renvoisMax
            || delaiReponseEcoule(debut, horloge_()) || arretForce || interrompu(interruptions))
            break;
    }
    return dernierCarac.contient(octetACK);
}

bool TLiaison::envoieCommande(const QByteArray& cmd)
{
    afficheMessage(QStringLiteral("Envoi de Enquiry ; attente de Acknowledge"));
    if (!envoieChaine(QByteArray(1, octetENQ))) {
        afficheMessage(fermeParUtilisateur_ && !VoieSerie.Open() ? texteFerme
                       : echecOuverture_                         ? VoieSerie.erreur()
                                                                 : QStringLiteral("Pas de réponse à Enquiry"));
        return false;
    }
    const bool accepte = envoieChaine(cmd + octetNUL);
    afficheMessage(QStringLiteral("Envoi de ") + texte(cmd));
    return accepte;
}

// Nothing starts while the window closes (a wait nobody ends would keep the
// program alive), while a transfer runs (our waits would let clicks in) or
// while a search has other ports open.
bool TLiaison::refuseCommande()
{
    const bool recherche = recherche_.enCours();
    if (!fermeture_ && !TTransfertEnCours::actif() && !recherche) return false;
    issue_ = TIssueCommande::eEchouee;
    if (!fermeture_) afficheMessage(recherche ? texteRefusRecherche : texteRefus);
    return true;
}

// Says how the command ended; true only when the instrument did it.
bool TLiaison::finit(TCommande genre, TIssueCommande issue)
{
    issue_ = issue;
    Q_EMIT commandeTerminee(genre, issue);
    return issue == TIssueCommande::eFaite;
}

bool TLiaison::executeCommande(const QByteArray& cmd, TCommande genre)
{
    if (refuseCommande()) return finit(genre, TIssueCommande::eEchouee);
    std::optional<TCommandeEnCours> enCours(std::in_place, attentes_);
    finAttendue_ = true;
    resultatsAnnonces_ = false;
    messageGarde_.clear();
    ignoreeSignalee_ = false;
    // The instrument drops whatever it was sending when a new command comes.
    echange_ = TEchange::eAucun;
    // Every window shows the link busy before the wait: only Stop can be
    // pressed during it.
    setBoutons();
    pointeurOccupe();
    if (!envoieCommande(cmd)) return finit(genre, TIssueCommande::eEchouee);
    afficheMessage(QStringLiteral("Attente de End of text"));
    const unsigned interruptions = interruptions_;
    while (finAttendue_ && !interrompu(interruptions)) attendUnePasse();
    issue_ = interrompu(interruptions) ? TIssueCommande::eInterrompue
             : arretForce              ? TIssueCommande::eArretee
                                       : TIssueCommande::eFaite;
    enCours.reset();
    termineExecution(cmd);
    return finit(genre, issue_);
}

// Unfollowed, the refresh follows the outcome, and clears it; followed, the
// outcome stays on the status lines.
void TLiaison::termineExecution(const QByteArray& cmd)
{
    const QString issue =
        issue_ == TIssueCommande::eInterrompue && !liaisonPerdue_
            ? QStringLiteral("Commande %1 interrompue : port fermé").arg(texte(cmd))
        : issue_ == TIssueCommande::eFaite ? QStringLiteral("Commande ") + texte(cmd) + QStringLiteral(" acceptée")
                                           : QStringLiteral("Pas de réponse à ") + texte(cmd);
    pointeurNormal();
    if (!issueSuivie_) {
        afficheMessage(issue);
        setBoutons();
        return;
    }
    setBoutons();
    afficheMessage(issue);
}

bool TLiaison::lanceMesure(const QByteArray& cmd, TCommande genre)
{
    if (refuseCommande()) return finit(genre, TIssueCommande::eEchouee);
    std::optional<TCommandeEnCours> enCours(std::in_place, attentes_);
    finAttendue_ = true;
    resultatsAnnonces_ = false;
    messageGarde_.clear();
    ignoreeSignalee_ = false;
    echange_ = cmd.startsWith('f') ? TEchange::eBalayage : TEchange::eLecture;
    // Every window shows the link busy before the wait: only Stop can be
    // pressed during it.
    setBoutons();
    if (!envoieCommande(cmd)) {
        if (echange_ == TEchange::eLecture) echange_ = TEchange::eAucun;
        return finit(genre, TIssueCommande::eEchouee);
    }
    afficheMessage(QStringLiteral("Attente de Enquiry"));
    const unsigned interruptions = interruptions_;
    while (!dernierCarac.contient(octetENQ) && !arretForce && !interrompu(interruptions))
        attendUnePasse();
    enCours.reset();
    if (dernierCarac.contient(octetENQ)) {
        issue_ = TIssueCommande::eFaite;
        // The results may all have come, EOT included, while we waited: the
        // window is idle again, and is shown as EOT shows it, not waiting.
        if (!finAttendue_) {
            setBoutons();
            return finit(genre, issue_);
        }
        afficheMessage(QStringLiteral("Attente des résultats"));
        resultatsAnnonces_ = true;
        Q_EMIT stopActive();
        return finit(genre, issue_);
    }
    const TIssueCommande issue = interrompu(interruptions) ? TIssueCommande::eInterrompue : TIssueCommande::eArretee;
    issue_ = issue;
    if (echange_ == TEchange::eLecture) echange_ = TEchange::eAucun;
    afficheMessage(texte(cmd) + QStringLiteral(" non effectuée"));
    pointeurNormal();
    abandonneAttente();
    setBoutons();
    return finit(genre, issue);
}

bool TLiaison::enCommande() const
{
    return attentes_ > 0 || (resultatsAnnonces_ && finAttendue_)
           || recherche_.enCours();
}

// Stop ends the wait; a scan's lines still on their way belong to it, a
// reading's do not.
void TLiaison::StopBtnClick()
{
    recherche_.arrete();
    arretForce = true;
    resultatsAnnonces_ = false;
    if (echange_ == TEchange::eLecture) echange_ = TEchange::eAucun;
    pointeurNormal();
    abandonneAttente();
    setBoutons();
}

void TLiaison::abandonneAttente()
{
    finAttendue_ = false;
    Q_EMIT attenteAbandonnee();
}

void TLiaison::abandonne(const QString& raison)
{
    StopBtnClick();
    messageGarde_ = raison;
    afficheMessage(raison);
}

void TLiaison::setFermeture()
{
    fermeture_ = true;
    if (enCommande()) StopBtnClick();
}

// ---- Reply lines -----------------------------------------------------------

// Where the point goes, and whether there is room for it, is the
// measurement's business; the instrument gets its ACK either way, so that it
// can finish the scan.
void TLiaison::litPoint()
{
    reponse.clear();
    Q_EMIT pointRecu(ligne_.lambda, ligne_.valeur);
    envoieACK();
}

void TLiaison::litAbs()
{
    reponse = ligne_.texteValeur;
    Q_EMIT absorbanceAffichee(texte(reponse));
    envoieACK();
    Q_EMIT absorbanceLue(ligne_.valeur);
    reponse.clear();
}

// ---- Pointer, clock and waits ----------------------------------------------

void TLiaison::pointeurOccupe()
{
    pointeur_.occupe();
}

void TLiaison::pointeurNormal()
{
    pointeur_.normal();
}

void TLiaison::setHorloge(std::function<std::uint32_t()> horloge)
{
    horloge_ = std::move(horloge);
}

void TLiaison::setDureePasse(int ms)
{
    dureePasse_ = ms;
}

void TLiaison::envoieACK()
{
    VoieSerie.PutString(QByteArray(1, octetACK));
}

// A port closed during the wait stays closed: only the user reopens it.
void TLiaison::laisseTravailler()
{
    if (VoieSerie.Open()) VoieSerie.ProcessCommunications();
    QCoreApplication::processEvents();
}

// A nested event loop rather than a sleep: the window stays alive and the
// serial notifications run while we wait.
void TLiaison::dort()
{
    QEventLoop boucle;
    QTimer::singleShot(dureePasse_, Qt::PreciseTimer, &boucle, &QEventLoop::quit);
    boucle.exec();
    Q_EMIT passeTerminee();
}

void TLiaison::attendUnePasse()
{
    laisseTravailler();
    dort();
}

// Once the line is lost, that is what the status line says until it opens
// again: the texts of the waits it ended would only mislead.
void TLiaison::afficheMessage(const QString& texte)
{
    Q_EMIT messageAffiche(liaisonPerdue_ ? textePerte : texte);
}

// Every window that shows the link's state, not only the main one.
void TLiaison::setBoutons()
{
    Q_EMIT boutonsARafraichir();
    Q_EMIT etatRafraichi();
    if (const QString impose = messageImpose(); !impose.isEmpty()) Q_EMIT messageAffiche(impose);
}
