/*
 * Dialog for one operation on curves. The constructor copies the request and the curves;
 * ajouteChamps adds the curve choice and only the fields that operation needs, leaving the other
 * pointers null. demande starts from the copy and overwrites only what existing fields hold, so
 * the values of absent fields pass through unchanged. accept goes through demande and stays open
 * with a warning when the wavelength text does not parse, a parse longueursSaisies does.
 */
#include "spectrum/TDialogueOperation.h"

#include "common/ArrondiErreur.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <cmath>

namespace {

// Drops one trailing ellipsis character (U+2026) from the operation's label to make the window
// title.
QString titre(TOperation o)
{
    QString t = libelleOperation(o);
    if (t.endsWith(QChar(0x2026))) t.chop(1);
    return t;
}

} // namespace

std::optional<std::vector<double>> longueursSaisies(const QString& texte, QString* pourquoi)
{
    std::vector<double> lambdas;
    // Splits on runs of ";" and white space, skipping empty pieces: "400 ; 500" gives 400 and 500,
    // and an empty text gives an empty list, not nothing.
    static const QRegularExpression separateurs(QStringLiteral("[;\\s]+"));
    for (const QString& mot : texte.split(separateurs, Qt::SkipEmptyParts)) {
        bool lu = false;
        // The French locale is tried first so "412,5" reads 412.5; the C locale then accepts
        // "412.5".
        double v = QLocale(QLocale::French).toDouble(mot, &lu);
        if (!lu) v = QLocale::c().toDouble(mot, &lu);
        // A value read as infinite or NaN is refused like text that does not parse; parsing stops
        // at the first bad word.
        if (!lu || !std::isfinite(v)) {
            if (pourquoi) *pourquoi = QStringLiteral("« %1 » n'est pas une longueur d'onde.").arg(mot);
            return std::nullopt;
        }
        lambdas.push_back(v);
    }
    return lambdas;
}

TDialogueOperation::TDialogueOperation(const TDemandeOperation& depart, const std::vector<TCourbeGraphe>& courbes,
                                       QWidget* parent)
    : QDialog(parent), depart_(depart), courbes_(courbes)
{
    setWindowTitle(titre(depart.operation));
    setObjectName(QStringLiteral("DialogueOperation"));
    formulaire_ = new QFormLayout(this);
    ajouteChamps();
    Boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Boutons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    Boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    Boutons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    Boutons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Annuler"));
    // OK goes to the overridden accept, which can keep the dialog open.
    connect(Boutons, &QDialogButtonBox::accepted, this, &TDialogueOperation::accept);
    connect(Boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    formulaire_->addRow(Boutons);
}

// Names the field, gives its tip, adds the row "label :" and returns the same pointer with its own
// type, so callers keep a QSpinBox or QComboBox.
template <typename Champ>
Champ* TDialogueOperation::range(const QString& libelle, Champ* champ, const QString& aide)
{
    champ->setAccessibleName(libelle);
    champ->setToolTip(aide);
    formulaire_->addRow(libelle + QStringLiteral(" :"), champ);
    return champ;
}

QComboBox* TDialogueOperation::choixCourbe(const QString& libelle, int indice, const QString& aide)
{
    auto* choix = new QComboBox(this);
    for (const TCourbeGraphe& c : courbes_) {
        choix->addItem(c.nom, c.indice);
        if (c.indice == indice) choix->setCurrentIndex(choix->count() - 1);
    }
    return range(libelle, choix, aide);
}

QDoubleSpinBox* TDialogueOperation::longueurOnde(const QString& libelle, double valeur, const QString& aide)
{
    auto* champ = new QDoubleSpinBox(this);
    // 0 to 100000 nm, tenths shown; setValue comes after setRange, otherwise the default maximum
    // of 99.99 would clamp it.
    champ->setRange(0, 100000);
    champ->setDecimals(1);
    champ->setSuffix(QStringLiteral(" nm"));
    champ->setValue(valeur);
    return range(libelle, champ, aide);
}

void TDialogueOperation::ajouteChamps()
{
    const TOperation o = depart_.operation;
    CourbeCB = choixCourbe(QStringLiteral("Courbe"), depart_.courbe, QStringLiteral("La courbe de départ ; elle reste telle quelle"));
    switch (o) {
    case TOperation::difference:
        AutreCB = choixCourbe(QStringLiteral("Moins"), depart_.autre,
                              QStringLiteral("La courbe soustraite, interpolée aux longueurs d'onde de la première"));
        break;
    case TOperation::rapport:
        AutreCB = choixCourbe(QStringLiteral("Divisée par"), depart_.autre,
                              QStringLiteral("Le diviseur, interpolé aux longueurs d'onde de la première"));
        break;
    case TOperation::ligneDeBase: {
        QStringList textes;
        // Shown to a tenth of a nanometre: 412.347 becomes 412.3, and several are joined with " ;
        // ".
        for (double l : depart_.lambdas) textes << nombreSaisi(std::round(l * 10) / 10);
        LongueursED = range(QStringLiteral("Longueurs d'onde (nm)"), new QLineEdit(textes.join(QStringLiteral(" ; ")), this),
                            QStringLiteral("Une : constante ; deux : droite ; plus : polynôme (degré 3 au plus). "
                                           "Séparées par « ; »"));
        break;
    }
    case TOperation::lissage:
        FenetreSE = range(QStringLiteral("Fenêtre (points)"), new QSpinBox(this),
                          QStringLiteral("Nombre impair de points ajustés autour de chaque point"));
        // From 3 to largeurLissageMax in steps of 2, so an odd start stays odd; the value is set
        // after the range so it is clamped into it.
        FenetreSE->setRange(3, largeurLissageMax);
        FenetreSE->setSingleStep(2);
        FenetreSE->setValue(depart_.largeur);
        DegreSE = range(QStringLiteral("Degré"), new QSpinBox(this), QStringLiteral("Degré du polynôme ajusté, de 0 à 3"));
        DegreSE->setRange(0, 3);
        DegreSE->setValue(depart_.degre);
        break;
    case TOperation::aire:
        DebutSE = longueurOnde(QStringLiteral("De"), depart_.debut, QStringLiteral("Première borne de l'aire"));
        FinSE = longueurOnde(QStringLiteral("À"), depart_.fin, QStringLiteral("Seconde borne de l'aire"));
        break;
    // Normalisation needs only the curve.
    case TOperation::normalisation: break;
    }
}

std::optional<TDemandeOperation> TDialogueOperation::demande(QString* pourquoi) const
{
    TDemandeOperation d = depart_;
    d.courbe = CourbeCB->currentData().toInt();
    // AutreCB exists only for a difference or a ratio; otherwise d.autre keeps the starting value.
    if (AutreCB) d.autre = AutreCB->currentData().toInt();
    if (LongueursED) {
        const auto lambdas = longueursSaisies(LongueursED->text(), pourquoi);
        // A wavelength that does not parse makes the whole request nothing, with pourquoi already
        // set by longueursSaisies.
        if (!lambdas) return std::nullopt;
        d.lambdas = *lambdas;
    }
    if (FenetreSE) d.largeur = FenetreSE->value();
    if (DegreSE) d.degre = DegreSE->value();
    if (DebutSE) d.debut = DebutSE->value();
    if (FinSE) d.fin = FinSE->value();
    return d;
}

void TDialogueOperation::accept()
{
    QString pourquoi;
    if (!demande(&pourquoi)) {
        // avertit, when set, replaces the message box.
        if (avertit)
            avertit(this, pourquoi);
        else
            QMessageBox::warning(this, QStringLiteral("Lumko"), pourquoi);
        // Focus goes back to the wavelength field, the only field whose text can be refused.
        if (LongueursED) LongueursED->setFocus();
        return;
    }
    QDialog::accept();
}
