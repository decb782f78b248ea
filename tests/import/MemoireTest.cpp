// Opening a file costs memory in proportion to its size, whatever its
// shape: the shapes that once made the readers hold a record per line or
// per label (blank lines, labels, comments, titles, sections) take at most
// four times the file, the file itself included, and a few MB. Measured in
// a child process, since ru_maxrss only ever rises.
#include "import/ChargementReference.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>
#include <QTemporaryDir>

#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct TForme {
    const char* nom;
    const char* fichier;
    std::string tete;
    std::string motif;  // repeated up to the size
    std::string fin;
};

void PrintTo(const TForme& f, std::ostream* os)
{
    *os << f.nom;
}

const std::string morvalen = "MORVALEN TABRELIX WINDOWS 1.0\r\n";
constexpr qint64 taille = 16 * 1024 * 1024;

const std::vector<TForme> formes = {
    {"lignes vides", "vide.txt", "", "\n", ""},
    {"lignes vides CR LF", "vide.csv", "lambda;A\r\n", "\r\n", "400;1\r\n"},
    {"lignes de blancs", "blancs.csv", "", " \t \n", ""},
    {"JCAMP-DX, lignes vides d'un tableau", "tableau.jdx", "##TITLE=x\n##XYPOINTS=(XY..XY)\n", "\n", "##END=\n"},
    {"JCAMP-DX, étiquettes", "etiquettes.jdx", "##TITLE=x\n", "##A=\n", "##END=\n"},
    {"JCAMP-DX, étiquettes lues", "lues.jdx", "##TITLE=x\n", "##XUNITS=NM\n", "##END=\n"},
    {"JCAMP-DX, commentaires", "commentaires.jdx", "##TITLE=x\n##XYPOINTS=(XY..XY)\n", "$$\n", "##END=\n"},
    {"JCAMP-DX, titres imbriqués", "titres.jdx", "", "##TITLE=\n", ""},
    {"JCAMP-DX, blocs d'un fichier composé", "compose.jdx", "##TITLE=c\n##DATA TYPE=LINK\n",
     "##TITLE=\n##END=\n", "##END=\n"},
    {"Lumko, sections", "sections.tb3", morvalen, "\xA3"
                                                  "0 X\n",
     ""},
    {"Lumko, noms des variables", "noms.tb3", morvalen + "\xA3"
                                                         "9999999 NOM VAR\n",
     "A\n", ""},
    {"points jusqu'à la borne", "points.csv", "", "400,0.5\n", ""},
    {"texte Unicode, lignes vides", "unicode.txt", "\xFF\xFE", std::string("\n\0", 2), ""},
    {"rangées incomplètes jusqu'à la borne", "incompletes.csv", "", "400;\n", ""},
};

// The file, written a piece at a time, so that the test itself holds little.
QString ecrit(const QTemporaryDir& dossier, const TForme& f)
{
    QFile fichier(dossier.filePath(QLatin1String(f.fichier)));
    EXPECT_TRUE(fichier.open(QIODevice::WriteOnly));
    std::string morceau;
    while (morceau.size() < 64 * 1024) morceau += f.motif;
    qint64 ecrits = fichier.write(f.tete.data(), static_cast<qint64>(f.tete.size()));
    const qint64 reste = taille - static_cast<qint64>(f.tete.size() + f.fin.size());
    while (ecrits + static_cast<qint64>(morceau.size()) <= reste)
        ecrits += fichier.write(morceau.data(), static_cast<qint64>(morceau.size()));
    fichier.write(f.fin.data(), static_cast<qint64>(f.fin.size()));
    EXPECT_TRUE(fichier.flush());
    return fichier.fileName();
}

long memoireMaxKio()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// What opening the file adds to the peak of a fresh child process, in KiB;
// -1 if the child failed.
long croissanceKio(const QString& chemin)
{
    int tube[2];
    if (::pipe(tube) != 0) return -1;
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        ::close(tube[0]);
        const long avant = memoireMaxKio();
        {
            const TReferenceChargee lue = chargeReference(chemin);
        }
        const long croissance = memoireMaxKio() - avant;
        const bool ecrit = ::write(tube[1], &croissance, sizeof croissance) == sizeof croissance;
        ::_exit(ecrit ? 0 : 1);
    }
    ::close(tube[1]);
    long croissance = -1;
    if (::read(tube[0], &croissance, sizeof croissance) != sizeof croissance) croissance = -1;
    ::close(tube[0]);
    int etat = 0;
    ::waitpid(enfant, &etat, 0);
    return WIFEXITED(etat) && WEXITSTATUS(etat) == 0 ? croissance : -1;
}

bool sousAsan()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

class Memoire : public testing::TestWithParam<TForme> {};

TEST_P(Memoire, auPlusQuatreFoisLeFichier)
{
    // AddressSanitizer keeps what is freed and pads what is allocated: what
    // it measures is its own.
    if (sousAsan()) GTEST_SKIP() << "mesure sans AddressSanitizer seulement";
    QTemporaryDir dossier;
    const QString chemin = ecrit(dossier, GetParam());
    const long croissance = croissanceKio(chemin);
    ASSERT_GE(croissance, 0);
    const long borne = 4 * taille / 1024 + 8 * 1024;
    EXPECT_LE(croissance, borne) << "opening a file of " << taille / 1024 << " KiB took " << croissance << " KiB";
}

INSTANTIATE_TEST_SUITE_P(Formes, Memoire, testing::ValuesIn(formes),
                         [](const auto& info) {
                             std::string nom = info.param.fichier;
                             std::replace(nom.begin(), nom.end(), '.', '_');
                             return nom;
                         });

} // namespace
