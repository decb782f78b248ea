// Opening the largest file a reference may be (64 MiB), in the shapes that
// cost the readers most per byte: millions of blank lines, labels,
// comments, titles or sections, a table up to the bound on points or on
// rows left out, a table saved as UTF-16. The window waits for it: well
// under a second each.
#include "import/ChargementReference.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

struct TForme {
    const char* fichier;
    std::string tete;
    std::string motif;
    std::string fin;
};

const std::string morvalen = "MORVALEN TABRELIX WINDOWS 1.0\r\n";

const TForme formes[] = {
    {"vide.txt", "", "\n", ""},
    {"blancs.csv", "", " \t \n", ""},
    {"tableau.jdx", "##TITLE=x\n##XYPOINTS=(XY..XY)\n", "\n", "##END=\n"},
    {"etiquettes.jdx", "##TITLE=x\n", "##A=\n", "##END=\n"},
    {"commentaires.jdx", "##TITLE=x\n##XYPOINTS=(XY..XY)\n", "$$\n", "##END=\n"},
    {"titres.jdx", "", "##TITLE=\n", ""},
    {"compose.jdx", "##TITLE=c\n##DATA TYPE=LINK\n", "##TITLE=\n##END=\n", "##END=\n"},
    {"sections.tb3", morvalen, "\xA3"
                               "0 X\n",
     ""},
    {"points.csv", "", "400,0.5\n", ""},
    {"incompletes.csv", "", "400;\n", ""},
    {"unicode.txt", "\xFF\xFE", std::string("\n\0", 2), ""},
};

QString ecrit(const QTemporaryDir& dossier, const TForme& f)
{
    QFile fichier(dossier.filePath(QLatin1String(f.fichier)));
    if (!fichier.open(QIODevice::WriteOnly)) return {};
    std::string morceau;
    while (morceau.size() < 64 * 1024) morceau += f.motif;
    const qint64 reste = tailleFichierReferenceMax - static_cast<qint64>(f.tete.size() + f.fin.size());
    bool ecrit = fichier.write(f.tete.data(), static_cast<qint64>(f.tete.size())) >= 0;
    const auto pas = static_cast<qint64>(morceau.size());
    for (qint64 n = 0; ecrit && n + pas <= reste; n += pas) ecrit = fichier.write(morceau.data(), pas) >= 0;
    ecrit = ecrit && fichier.write(f.fin.data(), static_cast<qint64>(f.fin.size())) >= 0 && fichier.flush();
    return ecrit ? fichier.fileName() : QString();
}

void Ouvre64Mio(benchmark::State& etat)
{
    const TForme& forme = formes[etat.range(0)];
    etat.SetLabel(forme.fichier);
    QTemporaryDir dossier;
    const QString chemin = ecrit(dossier, forme);
    if (chemin.isEmpty()) {
        etat.SkipWithError("le fichier n'a pas pu être écrit");
        return;
    }
    for (auto _ : etat) {
        const TReferenceChargee lue = chargeReference(chemin);
        benchmark::DoNotOptimize(lue.courbe.get());
    }
    etat.SetBytesProcessed(etat.iterations() * tailleFichierReferenceMax);
}
BENCHMARK(Ouvre64Mio)->DenseRange(0, std::size(formes) - 1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
