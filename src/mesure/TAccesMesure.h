#pragma once

#include "link/TAccesInstrument.h"

class TMesureSpectre;

// The instrument reached through the spectrum measurement that owns the
// link: each request goes to the measurement, each of the link's signals
// comes back as this one's. The status line's texts come
// from whoever shows them (annonce), since the window that owns the link
// writes more on its status line than the link says.
//
// Whoever follows the link through this access sees how each command ended:
// the link keeps the outcome on the status lines after its closing refresh.
class TAccesMesure : public TAccesInstrument {
    Q_OBJECT

public:
    explicit TAccesMesure(TMesureSpectre& mesure, QObject* parent = nullptr);

    void setLambda(int lambda) override;
    void setZero() override;
    void demandeAbs() override;
    void StopBtnClick() override;
    void abandonne(const QString& raison) override;
    bool enCommande() const override;
    bool auRepos() const override;
    bool seFerme() const override;

    // The status line of the window that owns the link shows texte.
    void annonce(const QString& texte);

private:
    TMesureSpectre& mesure_;
};
