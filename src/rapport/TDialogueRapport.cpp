/*
 * A modal box that asks for the report's four names and its destination. It opens filled with the
 * last request, whose destination picks the default button. The Imprimer and PDF buttons each
 * store their destination and accept, while Annuler rejects. The static demande runs the box and
 * returns the names typed with the destination chosen, or nothing when rejected.
 */
#include "rapport/TDialogueRapport.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TDialogueRapport::TDialogueRapport(const TDemandeRapport& depart, QWidget* parent)
    : QDialog(parent), destination_(depart.destination)
{
    setWindowTitle(QStringLiteral("Rapport"));
    setObjectName(QStringLiteral("DialogueRapport"));
    formulaire_ = new QFormLayout(this);
    const TNomsRapport& n = depart.noms;
    // Each name is limited to 120 characters as typed, the comment to 400.
    TitreED = champ(QStringLiteral("&Titre"), QStringLiteral("Titre"), n.titre,
                    QStringLiteral("Le titre du rapport, en tête de la page"), 120);
    OperateurED = champ(QStringLiteral("&Opérateur"), QStringLiteral("Opérateur"), n.operateur,
                        QStringLiteral("Qui a fait la mesure"), 120);
    EchantillonED = champ(QStringLiteral("É&chantillon"), QStringLiteral("Échantillon"), n.echantillon,
                          QStringLiteral("Ce qui a été mesuré"), 120);
    CommentaireED = champ(QStringLiteral("Co&mmentaire"), QStringLiteral("Commentaire"), n.commentaire,
                          QStringLiteral("Une remarque imprimée sous les noms"), 400);
    auto* boutons = new QDialogButtonBox(this);
    ImprimerBtn = bouton(QStringLiteral("Imprimer…"), QStringLiteral("Imprimer"),
                         QStringLiteral("Choisir l'imprimante et le nombre de copies, puis imprimer le rapport"));
    PdfBtn = bouton(QStringLiteral("Enregistrer en PDF…"), QStringLiteral("Enregistrer en PDF"),
                    QStringLiteral("Enregistrer le rapport dans un fichier PDF"));
    AnnulerBtn = bouton(QStringLiteral("Annuler"), QStringLiteral("Annuler"),
                        QStringLiteral("Fermer sans rien imprimer ni enregistrer"));
    // Both send buttons have AcceptRole, but the box's accepted signal is never connected: only
    // their clicked handlers accept, which lets choisit record which one was pressed.
    boutons->addButton(ImprimerBtn, QDialogButtonBox::AcceptRole);
    boutons->addButton(PdfBtn, QDialogButtonBox::AcceptRole);
    boutons->addButton(AnnulerBtn, QDialogButtonBox::RejectRole);
    (destination_ == TDestinationRapport::pdf ? PdfBtn : ImprimerBtn)->setDefault(true);
    connect(ImprimerBtn, &QPushButton::clicked, this, [this] { choisit(TDestinationRapport::imprimante); });
    connect(PdfBtn, &QPushButton::clicked, this, [this] { choisit(TDestinationRapport::pdf); });
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    formulaire_->addRow(boutons);
}

QLineEdit* TDialogueRapport::champ(const QString& libelle, const QString& nom, const QString& texte,
                                   const QString& aide, int longueurMax)
{
    auto* e = new QLineEdit(texte, this);
    e->setObjectName(nom);
    e->setAccessibleName(nom);
    e->setToolTip(aide);
    e->setMaxLength(longueurMax);
    e->setMinimumWidth(320);
    formulaire_->addRow(libelle + QStringLiteral(" :"), e);
    return e;
}

QPushButton* TDialogueRapport::bouton(const QString& texte, const QString& nom, const QString& aide)
{
    auto* b = new QPushButton(texte, this);
    b->setAccessibleName(nom);
    b->setToolTip(aide);
    // With autoDefault off, a button that takes focus does not become the default, and Enter stays
    // on the button chosen above.
    b->setAutoDefault(false);
    return b;
}

void TDialogueRapport::choisit(TDestinationRapport destination)
{
    destination_ = destination;
    accept();
}

TDemandeRapport TDialogueRapport::demande() const
{
    // The texts are returned exactly as typed, line breaks and surrounding blanks included.
    return {{TitreED->text(), OperateurED->text(), EchantillonED->text(), CommentaireED->text()}, destination_};
}

std::optional<TDemandeRapport> TDialogueRapport::demande(QWidget* parent, const TDemandeRapport& depart)
{
    TDialogueRapport dialogue(depart, parent);
    // The box lives on the stack, so its fields are read after exec returns and before it is
    // destroyed.
    if (dialogue.exec() != QDialog::Accepted) return std::nullopt;
    return dialogue.demande();
}
