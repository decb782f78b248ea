#include "common/TJournalMesures.h"

#include "common/Vecteur.h"

#include <QDateTime>
#include <QDir>
#include <QList>
#include <QtDebug>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray signature = QByteArrayLiteral("LUMKO-JOURNAL\t1");
constexpr int valeursMax = 8;
constexpr qint64 tailleLueMax = 8 * 1024 * 1024;

// The installed program's title: its journals stay where they always were.
const QString titrePrincipal = QStringLiteral("Lumko");

QString& titreProgramme()
{
    static QString titre = titrePrincipal;
    return titre;
}

// Whether the descriptor still names the file at this path: between opening
// a journal and getting its lock, the holder may have renamed it aside or
// removed it, and the name may now be another file's, or nobody's.
bool memeFichier(int fd, const QByteArray& chemin)
{
    struct stat ouvert {};
    struct stat surDisque {};
    return ::fstat(fd, &ouvert) == 0 && ::stat(chemin.constData(), &surDisque) == 0
        && ouvert.st_dev == surDisque.st_dev && ouvert.st_ino == surDisque.st_ino;
}

QByteArray nombre(double x)
{
    return QByteArray::number(x, 'g', 17);
}

QByteArray echappe(const QString& texte)
{
    QByteArray sortie;
    for (const char c : texte.toUtf8()) {
        if (c == '\\') sortie += "\\\\";
        else if (c == '\t') sortie += "\\t";
        else if (c == '\n') sortie += "\\n";
        else if (c == '\r') sortie += "\\r";
        else sortie += c;
    }
    return sortie;
}

QString desechappe(const QByteArray& texte)
{
    QByteArray sortie;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (texte[i] != '\\' || i + 1 == texte.size()) {
            sortie += texte[i];
            continue;
        }
        const char c = texte[++i];
        sortie += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return QString::fromUtf8(sortie);
}

bool litNombre(const QByteArray& texte, double& x)
{
    bool lu = false;
    x = texte.toDouble(&lu);
    return lu && std::isfinite(x);
}

bool litLigneListe(const QList<QByteArray>& champs, TCourbeJournal& c)
{
    using Genre = TCourbeJournal::TEvenement::Genre;
    const QByteArray& genre = champs[0];
    if (genre == "g" && champs.size() == 1) {
        c.evenements.push_back({Genre::debutListe, {}, {}});
        return true;
    }
    if (genre == "c" && champs.size() == 2) {
        c.evenements.push_back({Genre::courbe, {}, {0, desechappe(champs[1])}});
        return true;
    }
    if (genre == "G" && champs.size() == 3) {
        bool lu = false;
        const int nombre = champs[1].toInt(&lu);
        if (!lu || nombre < 0 || (champs[2] != "0" && champs[2] != "1")) return false;
        c.evenements.push_back({Genre::finListe, {nombre, {}}, {champs[2] == "1" ? 1.0 : 0.0, {}}});
        return true;
    }
    return false;
}

bool litLigne(const QByteArray& ligne, TCourbeJournal& c)
{
    const QList<QByteArray> champs = ligne.split('\t');
    const QByteArray& genre = champs[0];
    if (genre == "en-tete" && champs.size() == 3) {
        c.entete.insert(QString::fromUtf8(champs[1]), desechappe(champs[2]));
        return true;
    }
    if (genre == "p" && champs.size() >= 3 && champs.size() <= 2 + valeursMax) {
        bool lu = false;
        const int indice = champs[1].toInt(&lu);
        if (!lu || indice < 0 || indice > indiceMaxVecteur) return false;
        TCourbeJournal::TEvenement e{TCourbeJournal::TEvenement::Genre::point, {indice, {}}, {}};
        for (qsizetype k = 2; k < champs.size(); ++k) {
            double x = 0;
            if (!litNombre(champs[k], x)) return false;
            e.point.valeurs.push_back(x);
        }
        c.evenements.push_back(std::move(e));
        return true;
    }
    if (genre == "r" && champs.size() == 3) {
        double x = 0;
        if (!litNombre(champs[1], x)) return false;
        c.evenements.push_back({TCourbeJournal::TEvenement::Genre::repere, {}, {x, desechappe(champs[2])}});
        return true;
    }
    if (genre == "e" && champs.size() == 1) {
        c.evenements.push_back({TCourbeJournal::TEvenement::Genre::eclaircissement, {}, {}});
        return true;
    }
    return litLigneListe(champs, c);
}

} // namespace

QString TJournalMesures::dossierParDefaut()
{
    return dossierDuTitre(titreProgramme());
}

QString TJournalMesures::dossierDuTitre(const QString& titre)
{
    QString etat = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(etat)) etat = QDir::homePath() + QStringLiteral("/.local/state");
    const QString dossier = etat + QStringLiteral("/lumko");
    if (titre.isEmpty() || titre == titrePrincipal) return dossier;
    return dossier + u'/' + titre;
}

void TJournalMesures::fixeTitre(const QString& titre)
{
    titreProgramme() = titre;
}

TJournalMesures::TJournalMesures(QString dossier, QString nom) : dossier_(std::move(dossier)), nom_(std::move(nom)) {}

TJournalMesures::~TJournalMesures()
{
    synchronise();
}

QString TJournalMesures::chemin() const
{
    return dossier_ + u'/' + nom_ + suffixe;
}

bool TJournalMesures::tientLeSien() const
{
    return fichier_.isOpen() && memeFichier(fichier_.handle(), QFile::encodeName(chemin()));
}

// Opens the journal for appending and takes its lock, keeping the file this
// object already holds when it is still the one on disk.
TJournalMesures::Prise TJournalMesures::tiens(bool creer)
{
    if (tientLeSien()) return Prise::tenu;
    fichier_.close();
    const QByteArray nom = QFile::encodeName(chemin());
    // Close-on-exec: a program started from here (the analysis program) must
    // not inherit the lock and keep it after Lumko has gone.
    const int drapeaux = O_WRONLY | O_APPEND | O_CLOEXEC | (creer ? O_CREAT : 0);
    for (int essai = 0; essai < 3; ++essai) {
        const int fd = ::open(nom.constData(), drapeaux, 0666);
        if (fd < 0) {
            erreurOuverture_ = errno;
            return Prise::impossible;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            erreurOuverture_ = errno;
            const bool occupe = errno == EWOULDBLOCK;
            ::close(fd);
            return occupe ? Prise::tenuAilleurs : Prise::impossible;
        }
        if (memeFichier(fd, nom)) {
            fichier_.setFileName(chemin());
            if (fichier_.open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                              QFileDevice::AutoCloseHandle))
                return Prise::tenu;
        }
        ::close(fd);
    }
    erreurOuverture_ = EAGAIN;
    return Prise::impossible;
}

void TJournalMesures::signaleTenuAilleurs() const
{
    qWarning().noquote() << QStringLiteral("Le journal %1 est tenu par un autre processus : il est laissé tel quel.")
                                .arg(chemin());
}

// A journal with points that this object did not write was left by a session
// whose start-up question got no answer: the next start would have offered
// it. It is renamed while held, and a new file is started.
bool TJournalMesures::prendPourCommencer()
{
    const bool leSien = tientLeSien();
    Prise prise = tiens(true);
    if (prise == Prise::tenu && !leSien && rejoue(lisJournalFichier(chemin())).nombre > 0) {
        if (!metDeCote(chemin())) {
            fichier_.close();
            return false;
        }
        prise = tiens(true);
    }
    tenuAilleurs_ = prise == Prise::tenuAilleurs;
    if (tenuAilleurs_) signaleTenuAilleurs();
    return prise == Prise::tenu;
}

bool TJournalMesures::commence(const QMap<QString, QString>& entete)
{
    tenuAilleurs_ = false;
    enPanne_ = false;
    aSynchroniser_ = false;
    contenu_ = signature + '\n';
    for (auto it = entete.cbegin(); it != entete.cend(); ++it)
        contenu_ += "en-tete\t" + echappe(it.key()) + '\t' + echappe(it.value()) + '\n';
    if (!ouvrePourCommencer()) {
        fichier_.close();
        tombeEnPanne(tenuAilleurs_ ? EBUSY : erreurOuverture_);
        return false;
    }
    if (!reecritTout()) {
        tombeEnPanne(erreurOuverture_);
        return false;
    }
    return true;
}

bool TJournalMesures::ouvrePourCommencer()
{
    errno = 0;
    if (!QDir().mkpath(dossier_)) {
        erreurOuverture_ = errno != 0 ? errno : EACCES;
        return false;
    }
    return prendPourCommencer();
}

// The whole journal from memory onto the disk, in place of what was there;
// false, with erreurOuverture_ telling why, when the disk did not take it.
bool TJournalMesures::reecritTout()
{
    queueCoupee_ = false;
    if (!tientLeSien() && !ouvrePourCommencer()) return false;
    const int fd = fichier_.handle();
    if (::ftruncate(fd, 0) != 0 || !ecritTout(contenu_) || ::fdatasync(fd) != 0) {
        erreurOuverture_ = errno;
        return false;
    }
    aSynchroniser_ = false;
    return true;
}

// write takes what the disk has room for: the rest is written after it, and
// a short count with no error means the disk is full.
bool TJournalMesures::ecritTout(const QByteArray& octets)
{
    const char* p = octets.constData();
    qsizetype reste = octets.size();
    while (reste > 0) {
        const ssize_t ecrits = ::write(fichier_.handle(), p, static_cast<std::size_t>(reste));
        if (ecrits < 0 && errno == EINTR) continue;
        if (ecrits <= 0) {
            if (ecrits == 0) errno = ENOSPC;
            return false;
        }
        p += ecrits;
        reste -= ecrits;
    }
    return true;
}

void TJournalMesures::tombeEnPanne(int erreur)
{
    if (enPanne_) return;
    enPanne_ = true;
    const QString raison = raisonErreur(erreur);
    qWarning().noquote() << QStringLiteral("Le journal %1 ne peut être écrit : %2").arg(chemin(), raison);
    if (surPanne) surPanne(raison);
}

QString TJournalMesures::raisonErreur(int erreur)
{
    switch (erreur) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("le disque est plein");
    case EACCES:
    case EPERM:
        return QStringLiteral("l'écriture n'est pas permise dans le dossier des journaux");
    case EROFS:
        return QStringLiteral("le disque n'accepte que la lecture");
    case EBUSY:
    case EWOULDBLOCK:
        return QStringLiteral("le journal est tenu par un autre programme");
    case ENOTDIR:
    case ENOENT:
        return QStringLiteral("le dossier des journaux ne peut être créé");
    case EIO:
        return QStringLiteral("erreur d'entrée-sortie du disque");
    default:
        return QStringLiteral("erreur système %1 (%2)").arg(erreur).arg(QString::fromLocal8Bit(std::strerror(erreur)));
    }
}

// Only the complete records are taken over: a record the crash cut short is
// cut off before the next one is written, so that it does not run on from it.
bool TJournalMesures::reprend()
{
    const Prise prise = tiens(false);
    tenuAilleurs_ = prise == Prise::tenuAilleurs;
    if (prise != Prise::tenu) return false;
    // Written again from memory one day, the journal must be the one on disk:
    // one that cannot be read back is not taken over, and the user is told.
    QFile lu(chemin());
    if (!lu.open(QIODevice::ReadOnly)) {
        const int erreur = errno != 0 ? errno : EIO;
        fichier_.close();
        contenu_.clear();
        if (surPanne) surPanne(raisonErreur(erreur));
        return false;
    }
    contenu_ = lu.read(tailleLueMax);
    const qsizetype lus = contenu_.size();
    contenu_.truncate(contenu_.lastIndexOf('\n') + 1);
    queueCoupee_ = contenu_.size() < lus;
    enPanne_ = false;
    aSynchroniser_ = false;
    return true;
}

void TJournalMesures::ajoutePoint(int indice, std::initializer_list<double> valeurs)
{
    QByteArray ligne = "p\t" + QByteArray::number(indice);
    for (const double v : valeurs) ligne += '\t' + nombre(v);
    ecrit(ligne);
}

void TJournalMesures::ajouteRepere(double valeur, const QString& texte)
{
    ecrit("r\t" + nombre(valeur) + '\t' + echappe(texte));
}

void TJournalMesures::ajouteEclaircissement()
{
    ecrit("e");
}

void TJournalMesures::ajouteDebutListe()
{
    ecrit("g");
}

void TJournalMesures::ajouteCourbe(const QString& nom)
{
    ecrit("c\t" + echappe(nom));
}

void TJournalMesures::ajouteFinListe(int nombre, bool derniereCourante)
{
    ecrit("G\t" + QByteArray::number(nombre) + (derniereCourante ? "\t1" : "\t0"));
}

// One write per record: once it returns, the record is the kernel's and
// survives the program being killed.
void TJournalMesures::ecrit(const QByteArray& ligne)
{
    if (!fichier_.isOpen() && !enPanne_) return;
    // The file is left as it was found until something follows its cut record.
    if (queueCoupee_ && !enPanne_ && ::ftruncate(fichier_.handle(), contenu_.size()) != 0) tombeEnPanne(errno);
    queueCoupee_ = false;
    contenu_ += ligne + '\n';
    if (enPanne_) return;
    if (!ecritTout(ligne + '\n')) {
        tombeEnPanne(errno);
        return;
    }
    aSynchroniser_ = true;
}

void TJournalMesures::synchronise()
{
    if (enPanne_) {
        if (contenu_.isEmpty() || !reecritTout()) return;
        enPanne_ = false;
        qInfo().noquote() << QStringLiteral("Le journal %1 est de nouveau écrit.").arg(chemin());
        if (surReprise) surReprise();
        return;
    }
    if (!fichier_.isOpen() || !aSynchroniser_) return;
    if (::fdatasync(fichier_.handle()) != 0) {
        tombeEnPanne(errno);
        return;
    }
    aSynchroniser_ = false;
}

// Removed while held, so that nobody takes it over in between.
void TJournalMesures::abandonne()
{
    const Prise prise = tiens(false);
    tenuAilleurs_ = prise == Prise::tenuAilleurs;
    if (tenuAilleurs_) signaleTenuAilleurs();
    if (prise == Prise::tenu) ::unlink(QFile::encodeName(chemin()).constData());
    fichier_.close();
    contenu_.clear();
    enPanne_ = false;
    aSynchroniser_ = false;
    queueCoupee_ = false;
}

// Kept under another name: another look at it is always possible.
bool TJournalMesures::metDeCote(const QString& chemin)
{
    return !metDeCoteSous(chemin).isEmpty();
}

QString TJournalMesures::metDeCoteSous(const QString& chemin)
{
    const QString horodatage = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString cible = chemin + u'.' + horodatage + suffixeEcarte;
    for (int k = 2; QFile::exists(cible); ++k)
        cible = chemin + u'.' + horodatage + u'-' + QString::number(k) + suffixeEcarte;
    return QFile::rename(chemin, cible) ? cible : QString();
}

TCourbeRejouee rejoue(const TCourbeJournal& journal)
{
    TCourbeRejouee c;
    // Which slots a record filled: a thinning moves them with the values.
    std::array<bool, tailleVecteur> present{};
    int etendue = 0;
    using Genre = TCourbeJournal::TEvenement::Genre;
    for (const TCourbeJournal::TEvenement& e : journal.evenements) {
        if (e.genre == Genre::point) {
            const auto k = static_cast<std::size_t>(e.point.indice);
            for (std::size_t j = 0; j < c.colonnes.size() && j < e.point.valeurs.size(); ++j)
                c.colonnes[j][k] = e.point.valeurs[j];
            present[k] = true;
            etendue = std::max(etendue, e.point.indice + 1);
        } else if (e.genre == Genre::repere) {
            c.reperes.push_back(e.repere);
        } else {
            const int n = etendue / 2;
            for (int i = 1; i < n; ++i) {
                const auto dest = static_cast<std::size_t>(i);
                const auto source = static_cast<std::size_t>(2 * i);
                for (auto& colonne : c.colonnes) colonne[dest] = colonne[source];
                present[dest] = present[source];
            }
            for (auto k = static_cast<std::size_t>(std::max(n, 1)); k < present.size(); ++k) present[k] = false;
            etendue = n;
        }
    }
    // The slots no record filled are closed up.
    for (int i = 0; i < etendue; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!present[k]) {
            ++c.manquants;
            continue;
        }
        const auto dest = static_cast<std::size_t>(c.nombre++);
        for (auto& colonne : c.colonnes) colonne[dest] = colonne[k];
    }
    for (auto& colonne : c.colonnes)
        std::fill(colonne.begin() + c.nombre, colonne.end(), 0.0);
    return c;
}

// A list counts once its end says how many curves it holds and it holds
// them all: a list cut by a crash leaves the one before.
TConserveesRejouees rejoueConservees(const TCourbeJournal& journal)
{
    using Genre = TCourbeJournal::TEvenement::Genre;
    TConserveesRejouees retenue;
    std::vector<TCourbeConservee> enCours;
    bool dansListe = false;
    for (const TCourbeJournal::TEvenement& e : journal.evenements) {
        if (e.genre == Genre::debutListe) {
            enCours.clear();
            dansListe = true;
        } else if (e.genre == Genre::courbe && dansListe) {
            enCours.push_back({e.repere.texte, {}, 0});
        } else if (e.genre == Genre::point && dansListe && !enCours.empty()) {
            TCourbeConservee& c = enCours.back();
            if (e.point.indice != c.nombre) continue; // out of order: not this curve's
            const auto k = static_cast<std::size_t>(e.point.indice);
            for (std::size_t j = 0; j < c.colonnes.size() && j < e.point.valeurs.size(); ++j)
                c.colonnes[j][k] = e.point.valeurs[j];
            ++c.nombre;
        } else if (e.genre == Genre::finListe && dansListe) {
            if (static_cast<int>(enCours.size()) == e.point.indice)
                retenue = {std::move(enCours), e.repere.valeur == 1.0};
            enCours.clear();
            dansListe = false;
        }
    }
    return retenue;
}

TCourbeJournal lisJournal(const QByteArray& contenu)
{
    TCourbeJournal c;
    QList<QByteArray> lignes = contenu.split('\n');
    // The last piece has no line end: a record cut short, or nothing.
    if (!lignes.isEmpty()) {
        if (!lignes.last().isEmpty()) ++c.lignesIgnorees;
        lignes.removeLast();
    }
    if (lignes.isEmpty() || lignes.first() != signature) return c;
    c.valide = true;
    for (qsizetype i = 1; i < lignes.size(); ++i)
        if (lignes[i].isEmpty() || !litLigne(lignes[i], c)) ++c.lignesIgnorees;
    return c;
}

TCourbeJournal lisJournalFichier(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return lisJournal(f.read(tailleLueMax));
}
