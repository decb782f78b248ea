#pragma once

#include "rapport/ContenuRapport.h"

#include <QDialog>

#include <optional>

class QFormLayout;
class QLineEdit;
class QPushButton;

// Where the report goes: the system's print dialog, or a PDF file.
enum class TDestinationRapport { imprimante, pdf };

struct TDemandeRapport {
    TNomsRapport noms;
    TDestinationRapport destination = TDestinationRapport::imprimante;
};

// The report's small dialog: « Titre », « Opérateur », « Échantillon »,
// « Commentaire », filled with the last ones, then « Imprimer… » or
// « Enregistrer en PDF… » (the last one chosen is the default button), or
// « Annuler ».
class TDialogueRapport : public QDialog {
    Q_OBJECT

public:
    TDialogueRapport(const TDemandeRapport& depart, QWidget* parent = nullptr);

    // The names as typed and the button pressed.
    TDemandeRapport demande() const;

    // Shows the dialog and waits for it: none when it was cancelled.
    static std::optional<TDemandeRapport> demande(QWidget* parent, const TDemandeRapport& depart);

    QLineEdit* TitreED = nullptr;
    QLineEdit* OperateurED = nullptr;
    QLineEdit* EchantillonED = nullptr;
    QLineEdit* CommentaireED = nullptr;
    QPushButton* ImprimerBtn = nullptr;
    QPushButton* PdfBtn = nullptr;
    QPushButton* AnnulerBtn = nullptr;

private:
    QLineEdit* champ(const QString& libelle, const QString& nom, const QString& texte, const QString& aide,
                     int longueurMax);
    QPushButton* bouton(const QString& texte, const QString& nom, const QString& aide);
    void choisit(TDestinationRapport destination);

    QFormLayout* formulaire_ = nullptr;
    TDestinationRapport destination_;
};
