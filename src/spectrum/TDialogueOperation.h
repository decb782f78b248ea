#pragma once

#include "graph/OperationsGraphe.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;

// The small dialog of one operation on curves: the curve (and the other one
// for a difference or a ratio), then what the operation needs (wavelengths,
// a smoothing window, the ends of an area), each field named as its label
// says, so that the keyboard and a screen reader reach every choice. It
// starts from the request given (the readout's wavelength, the curve aimed
// at) and gives back the request as the user left it.
class TDialogueOperation : public QDialog {
    Q_OBJECT

public:
    TDialogueOperation(const TDemandeOperation& depart, const std::vector<TCourbeGraphe>& courbes,
                       QWidget* parent = nullptr);

    // The request as the fields say; none while a typed wavelength is not
    // a number (pourquoi then says which).
    std::optional<TDemandeOperation> demande(QString* pourquoi = nullptr) const;

    QComboBox* CourbeCB = nullptr;
    QComboBox* AutreCB = nullptr;         // difference and ratio
    QLineEdit* LongueursED = nullptr;     // baseline
    QSpinBox* FenetreSE = nullptr;        // smoothing
    QSpinBox* DegreSE = nullptr;
    QDoubleSpinBox* DebutSE = nullptr;    // area
    QDoubleSpinBox* FinSE = nullptr;
    QDialogButtonBox* Boutons = nullptr;

    // Refuses a wavelength that is not a number with a box naming it, and
    // stays open; the box is replaceable in tests.
    void accept() override;
    std::function<void(QWidget* parent, const QString& texte)> avertit;

private:
    QComboBox* choixCourbe(const QString& libelle, int indice, const QString& aide);
    QDoubleSpinBox* longueurOnde(const QString& libelle, double valeur, const QString& aide);
    void ajouteChamps();
    template <typename Champ>
    Champ* range(const QString& libelle, Champ* champ, const QString& aide);

    TDemandeOperation depart_;
    std::vector<TCourbeGraphe> courbes_;
    QFormLayout* formulaire_ = nullptr;
};

// The wavelengths typed in one field: numbers in the French or the C way,
// separated by ";" or spaces. None when one of them is not a number
// (pourquoi names it).
std::optional<std::vector<double>> longueursSaisies(const QString& texte, QString* pourquoi = nullptr);
