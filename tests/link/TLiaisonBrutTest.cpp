/*
 * Plays the instrument on a raw pseudo-terminal, byte by byte, to check the link's side of the
 * protocol: the ENQ/ACK/NAK handshake and its timeout, resends, Stop and closing during a wait,
 * EOT, how reply lines are cut, read and routed, loss of the port, and the port list and
 * connection. Each test sets the fixture's per-pass hook aChaquePasse_, which is given the pass
 * number, so the instrument answers at a chosen pass of the link's wait. It then checks the pass
 * count, the bytes the link emitted and what the window was told. SetUp maps COM7 to the pty, and
 * connecte opens it, before any exchange.
 */
#include "link/Commandes.h"

#include "TLiaisonFixture.h"
#include "TPtyBrut.h"

#include <QCursor>

#include <algorithm>
#include <vector>
#include <QGuiApplication>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// The test plays the instrument on a raw pty, byte by byte.
class TLiaisonBrutTest : public TLiaisonFixture {
protected:
    // The fixture's own SetUp runs first. The pty must exist before COM7 is mapped to its slave,
    // so the commands and Connect clicks of every test reach this pty.
    void SetUp() override
    {
        TLiaisonFixture::SetUp();
        ASSERT_TRUE(pty_.ok());
        ecritPorts({{7, pty_.esclave()}});
        liaison_.VoieSerie.setComNumber(7);
    }

    void connecte()
    {
        liaison_.ConnectBtnClick(true);
        ASSERT_TRUE(liaison_.VoieSerie.Open());
    }

    // Sends bytes as the instrument and waits until the link has handled them.
    void repond(const QByteArray& octets)
    {
        // The count is taken before writing so that bytes already received do not end the wait:
        // with 10 received and 3 written, it waits for 13.
        const qsizetype avant = octetsRecus_;
        pty_.ecrit(octets);
        ASSERT_TRUE(attendQue([&] { return octetsRecus_ >= avant + octets.size(); }));
    }

    // Answers every ENQ and every command (text + NUL) that has come with ACK.
    void acquitteTout()
    {
        // Drains all the link wrote since the last read and answers each ENQ or NUL with one ACK:
        // a read of ENQ then "x\0" gets two ACKs.
        const QByteArray recu = pty_.lit();
        for (char c : recu)
            if (c == octetENQ || c == octetNUL) repond("\x06");
    }

    // Every reply line in this protocol ends with a NUL.
    QByteArray ligne(const QByteArray& texte) { return texte + '\0'; }

    // Starts a measurement as the window does, and has the instrument
    // announce its results: the reply lines that follow belong to it.
    void annonceResultats(const QByteArray& cmd, TEtatSpectre etat)
    {
        // The hook acknowledges the link's ENQ and command. Once the command's NUL has been read,
        // it sends ENQ, the announcement of results, so lanceMesure returns true.
        mesure_.etatSpectre = etat;
        aChaquePasse_ = [&](int) {
            const QByteArray recu = pty_.lit();
            for (char c : recu)
                if (c == octetENQ || c == octetNUL) repond(QByteArray(1, octetACK));
            if (recu.contains('\0')) repond(QByteArray(1, octetENQ));
        };
        ASSERT_TRUE(liaison_.lanceMesure(cmd));
        // Cleared so the bytes a test sends afterwards with repond are not answered twice.
        aChaquePasse_ = nullptr;
        // Reading the link's ACK of that ENQ here leaves only the ACKs of reply lines for the
        // tests' later litAuMoins checks.
        ASSERT_EQ(pty_.litAuMoins(1), QByteArray(1, octetACK)) << "the ENQ is acknowledged";
    }

    // Built when the fixture is constructed, before SetUp checks it with ok().
    TPtyBrut pty_{dossier_.filePath(u"instrument"_s)};
};

const QByteArray ENQ(1, octetENQ);
const QByteArray ACK(1, octetACK);

// depart is the start value of horloge_; passeAck is the pass at which the instrument
// acknowledges; passesMin and passesMax bound the passes the wait may take.
struct TCasAck {
    const char* nom;
    std::uint32_t depart;
    int passeAck; // 0: never
    bool accepte;
    int passesMin, passesMax;
};

// Lets gtest show a case by its name in failure output.
void PrintTo(const TCasAck& c, std::ostream* os)
{
    *os << c.nom;
}

class AttenteAck : public TLiaisonBrutTest, public ::testing::WithParamInterface<TCasAck> {};

// Cases: ACK at pass 1 is accepted after 1 pass and ACK at pass 49 after 49, while silence fails
// after 50 or 51. The same bounds with the clock started 2000 below the 32-bit wrap show that the
// wait's limit holds across the counter's wraparound.
TEST_P(AttenteAck, DelaiDeQuatreVingtDixTics)
{
    const TCasAck c = GetParam();
    connecte();
    // The clock is set before envoieChaine so the wait starts from the case's value.
    horloge_ = c.depart;
    aChaquePasse_ = [&](int passe) {
        if (passe == c.passeAck) repond(ACK);
    };
    EXPECT_EQ(liaison_.envoieChaine(ENQ), c.accepte);
    EXPECT_GE(passes_, c.passesMin);
    EXPECT_LE(passes_, c.passesMax);
    EXPECT_EQ(emisSeulement(), std::vector<QByteArray>{ENQ}) << "no resend without NAK";
    aChaquePasse_ = nullptr;
    // repond still waits for the link to take this byte, so the link keeps reading after the
    // exchange has failed.
    repond(ACK); // too late: the exchange is over
}

// Each case is reported under its nom.
INSTANTIATE_TEST_SUITE_P(
    Delais, AttenteAck,
    ::testing::Values(TCasAck{"AckImmediat", 0, 1, true, 1, 1},
                      TCasAck{"AckA4s9", 0, 49, true, 49, 49},
                      TCasAck{"SansAck", 0, 0, false, 50, 51},
                      TCasAck{"SansAckAuRetourDuCompteur", 0xFFFFFFFFu - 2000u, 0, false, 50, 51}),
    [](const auto& info) { return std::string(info.param.nom); });

// Seven sendings (the first and six resends), then failure one pass after the last.
TEST_F(TLiaisonBrutTest, TempeteDeNAK)
{
    connecte();
    // The instrument answers every ENQ with NAK (0x15).
    aChaquePasse_ = [&](int) {
        for (char c : pty_.lit())
            if (c == octetENQ) repond("\x15");
    };
    EXPECT_FALSE(liaison_.envoieChaine(ENQ));
    ASSERT_EQ(emissions_.size(), 7U);
    for (const TEmission& e : emissions_) EXPECT_EQ(e.octets, ENQ);
    // The failure comes one pass after the seventh sending, all seven being the same ENQ.
    EXPECT_EQ(passes_, emissions_.back().passe + 1);
}

TEST_F(TLiaisonBrutTest, NAKEtACKEnsembleLACKEstPerdu)
{
    connecte();
    // Written after the test of pass 1 is decided, so both bytes are there for
    // the NAK test of pass 2, before its ACK test.
    aChaquePasse_ = [&](int passe) {
        if (passe == 1) {
            pty_.ecrit("\x15\x06");
            // Gives both bytes time to reach the link before pass 2 reads them.
            QThread::msleep(5);
        }
        if (passe == 5) repond(ACK);
    };
    EXPECT_TRUE(liaison_.envoieChaine(ENQ));
    // The NAK caused one resend, and the ACK that came with it was not taken, so only the ACK at
    // pass 5 ends the wait.
    EXPECT_EQ(emisSeulement(), (std::vector<QByteArray>{ENQ, ENQ}));
    EXPECT_EQ(passes_, 5);
}

TEST_F(TLiaisonBrutTest, CommandeRenvoyeeAvecSonNUL)
{
    connecte();
    // Each pass drains the pty; the instrument NAKs at pass 1 and ACKs at pass 3.
    aChaquePasse_ = [&](int passe) {
        pty_.lit();
        if (passe == 1 || passe == 3) repond(passe == 1 ? "\x15" : "\x06");
    };
    EXPECT_TRUE(liaison_.envoieChaine("x"_ba + '\0'));
    // The resent copy carries the NUL too, byte for byte the same as the first.
    EXPECT_EQ(emisSeulement(), (std::vector<QByteArray>{"x"_ba + '\0', "x"_ba + '\0'}));
}

TEST_F(TLiaisonBrutTest, StopPendantAttenteAck)
{
    struct Cas {
        bool ackAvant;
        bool accepte;
    };
    connecte();
    for (const Cas c : {Cas{false, false}, Cas{true, true}}) {
        // The loop runs both cases on one connection, so the pass count is reset each time.
        passes_ = 0;
        aChaquePasse_ = [&](int passe) {
            if (passe != 3) return;
            if (c.ackAvant) repond(ACK);
            liaison_.StopBtnClick();
        };
        // Both cases end at pass 3: with the ACK there first the exchange succeeds, without it
        // Stop makes it fail.
        EXPECT_EQ(liaison_.envoieChaine(ENQ), c.accepte) << c.ackAvant;
        EXPECT_EQ(passes_, 3);
    }
}

TEST_F(TLiaisonBrutTest, StopAvantLEchangeSansEffet)
{
    connecte();
    // Stop pressed while nothing is under way must not carry into the next exchange: the ACK at
    // pass 2 is accepted and arretForce stays false.
    liaison_.StopBtnClick();
    aChaquePasse_ = [&](int passe) {
        if (passe == 2) repond(ACK);
    };
    EXPECT_TRUE(liaison_.envoieChaine(ENQ));
    EXPECT_FALSE(liaison_.arretForce);
}

TEST_F(TLiaisonBrutTest, PasDeReponseAEnquiry)
{
    connecte();
    mesure_.etatSpectre = TEtatSpectre::esBlancEnCours;
    // Nothing ever answers, so only the first ENQ goes out and the command fails.
    EXPECT_FALSE(liaison_.executeCommande("c8000,5000"));
    EXPECT_EQ(hote_.statut, u"Pas de réponse à Enquiry"_s);
    EXPECT_EQ(emisSeulement(), std::vector<QByteArray>{ENQ});
    EXPECT_EQ(mesure_.etatSpectre, TEtatSpectre::esBlancEnCours);
    EXPECT_TRUE(liaison_.estOccupe()) << "the busy pointer stays until EOT, Stop or a command";
    // Stop is what gives back the normal cursor here.
    liaison_.StopBtnClick();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(TLiaisonBrutTest, CommandeNonAcquittee)
{
    connecte();
    // Only ENQ is acknowledged; the command itself never is.
    aChaquePasse_ = [&](int) {
        if (pty_.lit().contains(octetENQ)) repond(ACK);
    };
    EXPECT_FALSE(liaison_.envoieCommande("x"));
    EXPECT_EQ(hote_.messages, (QStringList{u"Envoi de Enquiry ; attente de Acknowledge"_s,
                                           u"Envoi de x"_s}));
    EXPECT_EQ(emisSeulement(), (std::vector<QByteArray>{ENQ, "x"_ba + '\0'}));
}

TEST_F(TLiaisonBrutTest, CommandeSansEOTJusquAStop)
{
    connecte();
    mesure_.etatSpectre = TEtatSpectre::esEcriture;
    aChaquePasse_ = [&](int passe) {
        // Everything is acknowledged, but no EOT ever comes, so only Stop at pass 30 ends the
        // wait.
        acquitteTout();
        if (passe == 30) liaison_.StopBtnClick();
    };
    EXPECT_FALSE(liaison_.executeCommande("x"));
    EXPECT_EQ(passes_, 30);
    EXPECT_EQ(hote_.messages.mid(hote_.messages.size() - 2),
              (QStringList{u"Attente de End of text"_s, u"Pas de réponse à x"_s}));
    EXPECT_FALSE(liaison_.estOccupe());
}

TEST_F(TLiaisonBrutTest, CommandeTermineeParEOT)
{
    connecte();
    mesure_.etatSpectre = TEtatSpectre::esEcriture;
    // Taken before the command so that only its own refreshes are counted.
    const int rafraichissementsAvant = hote_.rafraichissements;
    aChaquePasse_ = [&](int passe) {
        acquitteTout();
        // EOT (0x04) at pass 10 ends the command; the link answers it with ACK, as the emissions
        // show.
        if (passe == 10) repond("\x04");
    };
    EXPECT_TRUE(liaison_.executeCommande("w8000"));
    EXPECT_EQ(hote_.messages.last(), u"Commande w8000 acceptée"_s);
    EXPECT_EQ(mesure_.etatSpectre, TEtatSpectre::esAttente);
    EXPECT_EQ(emisSeulement(), (std::vector<QByteArray>{ENQ, "w8000"_ba + '\0', ACK}))
        << "the EOT is acknowledged";
    // Before the command, by the EOT, and at the end.
    EXPECT_EQ(hote_.rafraichissements - rafraichissementsAvant, 3);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(TLiaisonBrutTest, MesureSansENQJusquAStop)
{
    connecte();
    mesure_.etatSpectre = TEtatSpectre::esLectureAbs;
    // The busy pointer is set first, so estOccupe false below shows that Stop dropped it.
    liaison_.pointeurOccupe();
    aChaquePasse_ = [&](int passe) {
        acquitteTout();
        // The instrument acknowledges but never announces results with ENQ.
        if (passe == 20) liaison_.StopBtnClick();
    };
    EXPECT_FALSE(liaison_.lanceMesure("d"));
    EXPECT_EQ(hote_.messages.last(), u"d non effectuée"_s);
    EXPECT_EQ(mesure_.etatSpectre, TEtatSpectre::esAttente);
    EXPECT_FALSE(liaison_.estOccupe());
}

// Before any connection (the kinetics window's buttons): the port opens by
// itself and ACKs still count, but no trigger is registered, so the EOT goes
// unnoticed and only Stop ends the wait, as stopped, which the kinetics
// window hears once.
TEST_F(TLiaisonBrutTest, CommandeAvantToutBranchement)
{
    hote_.fenetreCinetique = std::make_unique<TCinetiqueEssai>(mesure_);
    aChaquePasse_ = [&](int passe) {
        acquitteTout();
        if (passe == 5) repond("\x04");
        if (passe == 25) liaison_.StopBtnClick();
    };
    // This call alone sends the command: its text w6000 appears in the status and the emissions.
    mesure_.setLambda(600);
    EXPECT_TRUE(liaison_.VoieSerie.Open());
    // No trigger number was registered, since the port was opened without Connect.
    EXPECT_EQ(liaison_.trEOT, 0);
    EXPECT_EQ(passes_, 25);
    EXPECT_EQ(hote_.statut, u"Pas de réponse à w6000"_s);
    EXPECT_EQ(hote_.fenetreCinetique->terminees,
              (std::vector<std::pair<TCommande, TIssueCommande>>{{TCommande::eLambda, TIssueCommande::eArretee}}));
    EXPECT_EQ(emisSeulement(), (std::vector<QByteArray>{ENQ, "w6000"_ba + '\0'}));
}

TEST_F(TLiaisonBrutTest, DeuxLignesDansUnBloc)
{
    connecte();
    annonceResultats("f600", TEtatSpectre::esSpectreEnCours);
    // Two lines in one write make two points and two ACKs, and leave no partial reply behind.
    repond("a1 2\0d3 4\0"_ba);
    EXPECT_EQ(mesure_.iCourant, 2);
    EXPECT_EQ(graphe_.nbrePoints, 2);
    EXPECT_TRUE(liaison_.reponse.isEmpty());
    EXPECT_EQ(pty_.litAuMoins(2), ACK + ACK);
    EXPECT_TRUE(liaison_.dernierCarac.contient(0));
}

TEST_F(TLiaisonBrutTest, LigneVideNiStockeeNiAcquittee)
{
    connecte();
    // A lone NUL is neither a point nor acknowledged: after the link has run, the pty holds
    // nothing.
    repond("\0"_ba);
    laissePasser();
    EXPECT_EQ(mesure_.iCourant, 0);
    EXPECT_TRUE(pty_.lit().isEmpty());
}

// Other control bytes only mark dernierCarac; the printable ones make the line.
TEST_F(TLiaisonBrutTest, OctetsDeControleHorsLigne)
{
    connecte();
    annonceResultats("f600", TEtatSpectre::esSpectreEnCours);
    // The printable bytes alone give "  500.0   1.5" (CR, LF and 0x03 removed), read as x 500 and
    // absorbance 1.5.
    repond("  50\r\n0.0  \x03 1.5\0"_ba);
    ASSERT_EQ(mesure_.iCourant, 1);
    EXPECT_DOUBLE_EQ(graphe_.mondeX->valeur[0], 500.0);
    EXPECT_DOUBLE_EQ(graphe_.mondeAbs->valeur[0], 1.5);
    for (int c : {13, 10, 3, 0}) EXPECT_TRUE(liaison_.dernierCarac.contient(c)) << c;
}

TEST_F(TLiaisonBrutTest, PointStockeAvecSaTransmittance)
{
    connecte();
    annonceResultats("f600", TEtatSpectre::esSpectreEnCours);
    // The point goes to index 7, then the index and the graph's point count become 8.
    mesure_.iCourant = 7;
    repond("  500.0   0.1234\0"_ba);
    EXPECT_DOUBLE_EQ(graphe_.mondeX->valeur[7], 500.0);
    EXPECT_DOUBLE_EQ(graphe_.mondeAbs->valeur[7], 0.1234);
    // Transmittance is 10 to the power of minus the absorbance: 10^-0.1234 ≈ 0.75266.
    EXPECT_NEAR(graphe_.MondeTrans->valeur[7], 0.75266, 1e-5);
    EXPECT_EQ(mesure_.iCourant, 8);
    EXPECT_EQ(graphe_.nbrePoints, 8);
}

// The 256th printable character is dropped: the line is read from its first 255.
TEST_F(TLiaisonBrutTest, LigneDePlusDe255Caracteres)
{
    struct Cas {
        qsizetype blancs;
        const char* abs;
    };
    connecte();
    annonceResultats("d", TEtatSpectre::esLectureAbs);
    // 300 blanks: the 255 kept are all blanks, and the scanning rule then takes
    // the last character, a blank, as the number text: nothing readable is
    // left, and the line is dropped.
    for (const Cas c : {Cas{253, "12"}, Cas{254, "1"}, Cas{300, "<vide>"}}) {
        hote_.absEdit = u"<vide>"_s;
        // 253 blanks plus "12" is 255 characters and reads 12; with 254 blanks the 256th, "2", is
        // dropped and it reads 1.
        repond(QByteArray(c.blancs, ' ') + "12" + '\0');
        EXPECT_EQ(hote_.absEdit, QString::fromLatin1(c.abs)) << c.blancs;
        // The reply buffer is emptied after each line, dropped or not.
        EXPECT_TRUE(liaison_.reponse.isEmpty());
    }
}

TEST_F(TLiaisonBrutTest, LectureAbsorbanceVersLaCinetique)
{
    connecte();
    hote_.fenetreCinetique = std::make_unique<TCinetiqueEssai>(mesure_);
    annonceResultats("d", TEtatSpectre::esLectureAbs);
    repond("ABS -0.0123 X\0"_ba);
    EXPECT_EQ(hote_.absEdit, u"-0.0123"_s);
    EXPECT_EQ(hote_.fenetreCinetique->absorbances, std::vector<double>{-0.0123}) << "whether a run uses it or not";
    // The comma is taken as the decimal mark: "0,250" gives 0.25.
    repond("0,250\0"_ba);
    EXPECT_EQ(hote_.fenetreCinetique->absorbances, (std::vector<double>{-0.0123, 0.25}));
    EXPECT_EQ(pty_.litAuMoins(2), ACK + ACK);
    EXPECT_EQ(mesure_.iCourant, 0) << "readings are not points";
}

TEST_F(TLiaisonBrutTest, CapaciteDeDeuxMilleUnPoints)
{
    connecte();
    annonceResultats("f600", TEtatSpectre::esSpectreEnCours);
    // From index 1999 the four lines store only two points, up to 2001; the other two are still
    // acknowledged, and the capacity message comes once.
    mesure_.iCourant = 1999;
    for (int i = 0; i < 4; ++i) repond("  190.0   0.5\0"_ba);
    EXPECT_EQ(mesure_.iCourant, 2001);
    EXPECT_EQ(graphe_.nbrePoints, 2001);
    EXPECT_EQ(hote_.messages.count(TLiaison::texteCapacite), 1);
    EXPECT_EQ(pty_.litAuMoins(4), QByteArray(4, octetACK)) << "every line is acknowledged";
}

TEST_F(TLiaisonBrutTest, PointeurOccupeJamaisEmpile)
{
    // A cursor the link does not own sits below anything the link sets.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor); // someone else's
    liaison_.pointeurOccupe();
    liaison_.pointeurOccupe();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    liaison_.pointeurNormal();
    // After two pointeurOccupe, one pointeurNormal and a Stop, the foreign cross cursor is on top
    // again, and a single restore empties the stack: the link left nothing of its own on it.
    liaison_.StopBtnClick();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A hang-up in the middle of a scan: what came stays, the window is idle and
// says why, and nothing loops on the dead line.
TEST_F(TLiaisonBrutTest, PortPerduPendantUnBalayage)
{
    connecte();
    mesure_.etatSpectre = TEtatSpectre::esSpectreEnCours;
    mesure_.iCourant = 0;
    liaison_.pointeurOccupe();
    aChaquePasse_ = [&](int passe) {
        acquitteTout();
        // ENQ at pass 4 announces the results, so the scan is waiting for lines when the hook is
        // cleared.
        if (passe == 4) repond(ENQ);
    };
    ASSERT_TRUE(liaison_.lanceMesure("f600"));
    aChaquePasse_ = nullptr;
    for (const char* l : {"  800.0   0.1\0", "  799.0   0.2\0", "  798.0   0.3\0"})
        repond(QByteArray(l, 14));
    // The hang-up comes after three points; those points are kept and no error box is shown.
    pty_.raccroche();
    ASSERT_TRUE(attendQue([&] { return liaison_.liaisonPerdue(); }));
    laissePasser(50);
    EXPECT_FALSE(liaison_.VoieSerie.Open());
    EXPECT_EQ(mesure_.etatSpectre, TEtatSpectre::esAttente);
    EXPECT_EQ(graphe_.nbrePoints, 3);
    EXPECT_DOUBLE_EQ(graphe_.mondeAbs->valeur[2], 0.3);
    EXPECT_EQ(hote_.statut, TLiaison::textePerte);
    EXPECT_FALSE(liaison_.estOccupe());
    EXPECT_TRUE(hote_.erreurs.isEmpty());

    // The next command fails at once, without a message box and without waiting.
    const int passesAvant = passes_;
    mesure_.etatSpectre = TEtatSpectre::esLectureAbs;
    EXPECT_FALSE(liaison_.lanceMesure("d"));
    // The pass count is unchanged: the failure comes before any wait.
    EXPECT_EQ(passes_, passesAvant);
    EXPECT_EQ(hote_.statut, TLiaison::textePerte);
    EXPECT_TRUE(hote_.erreurs.isEmpty());
}

TEST_F(TLiaisonBrutTest, PortPerduPendantLAttenteDeEOT)
{
    connecte();
    mesure_.etatSpectre = TEtatSpectre::esBlancEnCours;
    aChaquePasse_ = [&](int passe) {
        acquitteTout();
        // The hang-up comes at pass 8 of the wait for EOT; fewer than 20 passes show the wait ends
        // on the loss rather than running on.
        if (passe == 8) pty_.raccroche();
    };
    EXPECT_FALSE(liaison_.executeCommande("c8000,5000"));
    EXPECT_LT(passes_, 20);
    EXPECT_EQ(hote_.statut, TLiaison::textePerte);
    EXPECT_EQ(mesure_.etatSpectre, TEtatSpectre::esAttente);
}

// ---- Ports ----------------------------------------------------------------

TEST_F(TLiaisonBrutTest, ListePorts)
{
    struct Cas {
        const char* nom;
        std::vector<int> presents;
        quint16 avant;
        std::vector<int> entrees;
        int selection;
        quint16 apres;
    };
    // Worked case: only COM4 present with 1 selected gives the list {4}, selection 0, and the
    // number becomes 4. With no port the selection is -1 and the number 3 is kept.
    const Cas cas[] = {
        {"NumeroAbsentRemplace", {4}, 1, {4}, 0, 4},
        {"NumeroPresentGarde", {4, 9}, 9, {4, 9}, 1, 9},
        {"JusquACOM50", {50}, 50, {50}, 0, 50},
        {"AucunPort", {}, 3, {}, -1, 3},
    };
    for (const Cas& c : cas) {
        std::vector<std::pair<int, QString>> ports;
        // Every present number leads to the same pty: only the numbers matter here.
        for (int n : c.presents) ports.push_back({n, pty_.esclave()});
        ecritPorts(seulement(ports));
        liaison_.VoieSerie.setComNumber(c.avant);
        liaison_.listePorts();
        EXPECT_EQ(THoteEssai::numeros(hote_.entrees), c.entrees) << c.nom;
        EXPECT_EQ(hote_.selection, c.selection) << c.nom;
        EXPECT_EQ(liaison_.VoieSerie.ComNumber(), c.apres) << c.nom;
    }
}

TEST_F(TLiaisonBrutTest, DeclencheursEnregistresUneSeuleFois)
{
    connecte();
    // The three triggers take numbers 1 to 3 on the first connection.
    EXPECT_EQ((std::vector<quint16>{liaison_.trEOT, liaison_.trENQ, liaison_.trNul}),
              (std::vector<quint16>{1, 2, 3}));
    EXPECT_EQ(mesure_.etatSpectre, TEtatSpectre::esAttente);
    EXPECT_EQ(hote_.rafraichissements, 1);
    liaison_.ConnectBtnClick(false);
    EXPECT_FALSE(liaison_.VoieSerie.Open());
    connecte();
    EXPECT_EQ(liaison_.trNul, 3);
    // Reconnecting registers nothing again: no fourth trigger appears in the diagnostic log.
    EXPECT_EQ(liaison_.VoieSerie.diagnostic().texteJournal().count(u"Déclencheur 4"_s), 0);
    // And they still fire after the reopening.
    repond("\x04");
    EXPECT_EQ(pty_.litAuMoins(1), ACK);
}

TEST_F(TLiaisonBrutTest, ConnexionImpossible)
{
    // COM7 leads to a path that does not exist, and COM9 to the pty.
    ecritPorts(seulement({{7, u"/dev/absent-lumko"_s}, {9, pty_.esclave()}}));
    mesure_.etatSpectre = TEtatSpectre::esEcriture;
    liaison_.ConnectBtnClick(true);
    EXPECT_FALSE(liaison_.VoieSerie.Open());
    EXPECT_EQ(liaison_.trEOT, 0);
    // After the failure only the port that can be opened, COM9, is listed and chosen, the state
    // goes back to waiting, and no error box is shown.
    EXPECT_EQ(THoteEssai::numeros(hote_.entrees), std::vector<int>{9}) << "the port list is rebuilt";
    EXPECT_EQ(liaison_.VoieSerie.ComNumber(), 9);
    EXPECT_EQ(mesure_.etatSpectre, TEtatSpectre::esAttente);
    EXPECT_EQ(hote_.rafraichissements, 1);
    EXPECT_TRUE(hote_.erreurs.isEmpty());
}

TEST_F(TLiaisonBrutTest, PortZeroSelectPort)
{
    ecritPorts(seulement({{7, pty_.esclave()}, {12, pty_.esclave()}}));
    liaison_.VoieSerie.setComNumber(0);
    // With the number at 0, Connect asks the dialog, which lists 7 and 12. Cancel leaves the port
    // closed, and choosing entry 1 opens COM12.
    hote_.choixDialogue = -1; // Cancel
    liaison_.ConnectBtnClick(true);
    EXPECT_FALSE(liaison_.VoieSerie.Open());
    EXPECT_EQ(THoteEssai::numeros(hote_.entreesDialogue), (std::vector<int>{7, 12}));
    liaison_.VoieSerie.setComNumber(0);
    hote_.choixDialogue = 1;
    liaison_.ConnectBtnClick(true);
    EXPECT_TRUE(liaison_.VoieSerie.Open());
    EXPECT_EQ(liaison_.VoieSerie.ComNumber(), 12);
}

TEST_F(TLiaisonBrutTest, ChangementDePortDansLaListe)
{
    ecritPorts(seulement({{7, pty_.esclave()}, {8, pty_.esclave()}}));
    liaison_.ComPortsChange(u"COM8"_s);
    EXPECT_EQ(liaison_.VoieSerie.ComNumber(), 8);
    EXPECT_FALSE(liaison_.VoieSerie.Open()) << "changing the number does not open";
    // Text that is not a COM number, and empty text, leave the number as it was.
    liaison_.ComPortsChange(u"COMx"_s);
    liaison_.ComPortsChange(QString());
    EXPECT_EQ(liaison_.VoieSerie.ComNumber(), 8) << "edited text is ignored";
    connecte();
    // While connected, choosing another listed port reopens on it.
    liaison_.ComPortsChange(u"COM7"_s);
    EXPECT_TRUE(liaison_.VoieSerie.Open());
    EXPECT_EQ(liaison_.VoieSerie.ComNumber(), 7);
    // COM9 is not among the ports: the port ends closed and one error box is shown.
    liaison_.ComPortsChange(u"COM9"_s);
    EXPECT_FALSE(liaison_.VoieSerie.Open());
    EXPECT_EQ(hote_.erreurs.size(), 1);
}

} // namespace

// A command is under way from its ENQ until its results are over, and not
// after a handshake that failed; results that all came within the last pass
// of the ENQ wait leave the window idle, not "waiting for results".
TEST_F(TLiaisonBrutTest, UneCommandeEnCoursJusquALaFinDeSesResultats)
{
    connecte();
    EXPECT_FALSE(liaison_.enCommande());
    std::vector<bool> pendant;
    // Each run resets the pass count and records enCommande at every pass; the results are sent at
    // pass 3.
    const auto lecture = [&](const QByteArray& resultats) {
        pendant.clear();
        passes_ = 0;
        aChaquePasse_ = [&](int passe) {
            pendant.push_back(liaison_.enCommande());
            acquitteTout();
            if (passe == 3) repond(resultats);
        };
        mesure_.etatSpectre = TEtatSpectre::esLectureAbs;
        const bool annonce = liaison_.lanceMesure("d");
        aChaquePasse_ = nullptr;
        return annonce;
    };

    // ENQ alone: the reading is still to come.
    ASSERT_TRUE(lecture(ENQ));
    EXPECT_TRUE(std::all_of(pendant.begin(), pendant.end(), [](bool b) { return b; }));
    EXPECT_TRUE(liaison_.enCommande());
    EXPECT_EQ(hote_.statut, u"Attente des résultats"_s);
    // Stop is enabled once, while results are awaited.
    EXPECT_EQ(hote_.stopActive, 1);
    repond(ligne("0.512"));
    EXPECT_TRUE(liaison_.enCommande());
    repond(QByteArray(1, octetEOT));
    EXPECT_FALSE(liaison_.enCommande());

    // ENQ, the line and EOT in one go: over when the wait ends.
    ASSERT_TRUE(lecture(ENQ + ligne("0.498") + QByteArray(1, octetEOT)));
    EXPECT_FALSE(liaison_.enCommande());
    EXPECT_EQ(mesure_.etatSpectre, TEtatSpectre::esAttente);
    EXPECT_TRUE(hote_.statut.isEmpty()) << "refreshed as the EOT refreshes it";
    EXPECT_EQ(hote_.stopActive, 1) << "Stop is not enabled on an idle window";
    EXPECT_EQ(hote_.absEdit, u"0.498"_s);

    // No answer to ENQ: the command is over, though its state stays for Stop.
    mesure_.etatSpectre = TEtatSpectre::esLectureAbs;
    EXPECT_FALSE(liaison_.lanceMesure("d"));
    EXPECT_EQ(mesure_.etatSpectre, TEtatSpectre::esLectureAbs);
    EXPECT_FALSE(liaison_.enCommande());
}

// ---- Where a reply line goes ------------------------------------------------

namespace {

// The stopped kinds have Stop pressed after the results are announced and before any line is sent.
enum class TEchangeEssai { balayage, lecture, balayageArrete, lectureArretee };

struct TCasRoute {
    const char* nom;
    TEchangeEssai echange;
    const char* ligne;
    bool point;          // stored as a point of the scan
    const char* abs;     // shown as the reading ("<vide>": nothing shown)
    int ignorees;
    const QString* message; // the status line, once, when the line is dropped
};

void PrintTo(const TCasRoute& c, std::ostream* os)
{
    *os << c.nom;
}

// Named so the table's last column reads as no message for the cases where a line is stored.
const QString* const sansMessage = nullptr;

// Scan lines need two numbers and readings one. A point during a reading, or any line after a
// stopped reading, counts as unexpected, while shapes like "1.2.3" or "-" count as unreadable. A
// scan stopped by Stop still stores its points.
const TCasRoute casRoutes[] = {
    {"pointDuBalayage", TEchangeEssai::balayage, "  500.0   0.1234", true, "<vide>", 0, sansMessage},
    {"valeurSeuleDansLeBalayage", TEchangeEssai::balayage, "0.1234", false, "<vide>", 1, &TLiaison::texteIllisible},
    {"balayageIllisible", TEchangeEssai::balayage, "500.0,0.123", false, "<vide>", 1, &TLiaison::texteIllisible},
    {"pointApresStopDuBalayage", TEchangeEssai::balayageArrete, "510.0 0.2", true, "<vide>", 0, sansMessage},
    {"valeurDeLaLecture", TEchangeEssai::lecture, "ABS -0.0123 X", false, "-0.0123", 0, sansMessage},
    {"pointPendantLaLecture", TEchangeEssai::lecture, "500.0 0.43", false, "<vide>", 1, &TLiaison::texteInattendue},
    {"lectureERR", TEchangeEssai::lecture, "ERR", false, "<vide>", 1, &TLiaison::texteIllisible},
    {"lectureDeuxPoints", TEchangeEssai::lecture, "1.2.3", false, "<vide>", 1, &TLiaison::texteIllisible},
    {"lectureSigneSeul", TEchangeEssai::lecture, "-", false, "<vide>", 1, &TLiaison::texteIllisible},
    {"valeurApresStopDeLaLecture", TEchangeEssai::lectureArretee, "0.43", false, "<vide>", 1, &TLiaison::texteInattendue},
};

} // namespace

class RouteDesLignes : public TLiaisonBrutTest, public ::testing::WithParamInterface<TCasRoute> {};

// A line is stored only where its shape fits the exchange it belongs to; any
// other is acknowledged, counted, said once, and changes nothing.
TEST_P(RouteDesLignes, uneLigneNeVaQueLaOuElleSAjuste)
{
    const TCasRoute& c = GetParam();
    connecte();
    hote_.fenetreCinetique = std::make_unique<TCinetiqueEssai>(mesure_);
    const bool balayage = c.echange == TEchangeEssai::balayage || c.echange == TEchangeEssai::balayageArrete;
    annonceResultats(balayage ? "f600" : "d",
                     balayage ? TEtatSpectre::esSpectreEnCours : TEtatSpectre::esLectureAbs);
    if (c.echange == TEchangeEssai::balayageArrete || c.echange == TEchangeEssai::lectureArretee)
        liaison_.StopBtnClick();
    // Cleared so only the messages caused by the two lines are counted.
    hote_.messages.clear();

    // The line is sent twice: the ignored count doubles while its message is said once.
    for (int fois = 0; fois < 2; ++fois) repond(QByteArray(c.ligne) + '\0');

    EXPECT_EQ(graphe_.nbrePoints, c.point ? 2 : 0);
    EXPECT_EQ(mesure_.iCourant, c.point ? 2 : 0);
    EXPECT_EQ(hote_.absEdit, QString::fromLatin1(c.abs));
    // A reading is expected exactly when the case names a shown value; each one shown must also
    // reach the kinetics window.
    const bool valeur = QString::fromLatin1(c.abs) != u"<vide>"_s;
    EXPECT_EQ(hote_.fenetreCinetique->absorbances.size(), valeur ? 2U : 0U);
    EXPECT_EQ(liaison_.lignesIgnorees(), 2 * c.ignorees);
    if (c.message != nullptr) {
        EXPECT_EQ(hote_.messages.count(*c.message), 1) << "said once";
    }
    EXPECT_EQ(pty_.litAuMoins(2), ACK + ACK) << "every line is acknowledged";
}

INSTANTIATE_TEST_SUITE_P(Cas, RouteDesLignes, ::testing::ValuesIn(casRoutes),
                         [](const auto& info) { return std::string(info.param.nom); });

// An EOT out of order leaves the window idle while the wait for ENQ goes on:
// the link still counts as busy, and closing the window ends the wait.
TEST_F(TLiaisonBrutTest, EOTHorsDeProposPuisFermeture)
{
    connecte();
    mesure_.etatSpectre = TEtatSpectre::esLectureAbs;
    std::vector<bool> occupe;
    aChaquePasse_ = [&](int passe) {
        acquitteTout();
        // The EOT at pass 5 comes before any ENQ, yet the wait for ENQ goes on, as the enCommande
        // check at pass 10 shows.
        if (passe == 5) repond("\x04");
        if (passe == 10) occupe.push_back(liaison_.enCommande());
        // Closing at pass 15 ends the wait as stopped.
        if (passe == 15) liaison_.setFermeture();
    };
    EXPECT_FALSE(liaison_.lanceMesure("d"));
    EXPECT_EQ(passes_, 15);
    EXPECT_EQ(occupe, std::vector<bool>{true});
    EXPECT_FALSE(liaison_.enCommande());
    EXPECT_EQ(liaison_.issue(), TIssueCommande::eArretee);

    aChaquePasse_ = [&](int) { acquitteTout(); };
    EXPECT_FALSE(liaison_.executeCommande("x")) << "nothing starts once closing";
    // Only ENQ, the command d and the ACK of the stray EOT ever go out.
    EXPECT_EQ(emisSeulement().size(), 3U) << "ENQ, d, ACK of the EOT: nothing more";
}

// The user's "Déconnecter" during a wait is a failure, and the port stays
// closed: no later pass or command opens it behind the user's back.
TEST_F(TLiaisonBrutTest, DeconnecterPendantUneAttente)
{
    connecte();
    hote_.fenetreCinetique = std::make_unique<TCinetiqueEssai>(mesure_);
    mesure_.etatSpectre = TEtatSpectre::esEcriture;
    aChaquePasse_ = [&](int passe) {
        acquitteTout();
        // Disconnecting at pass 10 ends the command as interrupted, which the kinetics window
        // hears with its command kind, eLambda.
        if (passe == 10) liaison_.ConnectBtnClick(false);
    };
    EXPECT_FALSE(liaison_.executeCommande("w6000", TCommande::eLambda));
    EXPECT_EQ(liaison_.issue(), TIssueCommande::eInterrompue);
    ASSERT_FALSE(hote_.fenetreCinetique->terminees.empty());
    EXPECT_EQ(hote_.fenetreCinetique->terminees.front(),
              std::make_pair(TCommande::eLambda, TIssueCommande::eInterrompue))
        << "not done";
    EXPECT_FALSE(liaison_.VoieSerie.Open());

    const std::size_t emis = emisSeulement().size();
    EXPECT_FALSE(liaison_.executeCommande("x"));
    EXPECT_FALSE(liaison_.VoieSerie.Open());
    // The later command emits nothing and does not reopen the port; the status tells that the port
    // is closed.
    EXPECT_EQ(emisSeulement().size(), emis);
    EXPECT_EQ(hote_.messages.last(), TLiaison::texteFerme);
}
