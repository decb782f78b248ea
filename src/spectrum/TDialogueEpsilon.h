#pragma once

#include "import/TConditionsEpsilon.h"

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asked when a reference file holds molar absorptivities (ε or log ε): the
// concentration and the path that draw it as absorbances. OK takes only two
// positive numbers; what is wrong is said under the fields as it is typed.
class TDialogueEpsilon : public QDialog {
    Q_OBJECT

public:
    TDialogueEpsilon(const QString& explication, const TConditionsEpsilon& proposees, QWidget* parent = nullptr);

    QLineEdit* ConcentrationEdit;
    QLineEdit* TrajetEdit;
    QLabel* Erreur;
    QPushButton* OKBtn;
    QPushButton* AnnulerBtn;

    // The values typed, when both are positive numbers.
    std::optional<TConditionsEpsilon> conditions() const;

    // Modal: the values given with OK, nothing for Annuler.
    static std::optional<TConditionsEpsilon> demande(QWidget* parent, const QString& explication,
                                                     const TConditionsEpsilon& proposees);

public Q_SLOTS:
    void accept() override;

private:
    QLineEdit* champ(const QString& nom, const QString& aide, const QString& texte);
    void verifie();
};
