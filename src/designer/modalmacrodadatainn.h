#pragma once

#include "designer/modalmacroframe.h"
#include "model/omoperationdadatainn.h"

class secretField;

namespace Ui {
class modalMacroDadataINN;
}

// The editor of a company-by-tax-number operation: the frame's rows, then the field holding
// the tax number, the service's two keys, the ten fields that receive the company's details
// and when the user is told.
class modalMacroDadataINN : public modalMacroFrame
{
    Q_OBJECT
public:
    modalMacroDadataINN(sdiObjects *designer, const QStringList &forbiddenNames);
    ~modalMacroDadataINN() override;

    void Init(const omOperationDadataINN &macro, bool edit, bool copy);

public slots:
    void btnApiKeyClicked();

protected:
    omOperation *model() override { return &macro; }
    void ownerChanged(const omObject *object) override;
    void writeOwn() override;

private:
    void translateUi();
    // The ten result lists with the model's member each one sets, in the editor's order.
    QList<QPair<QComboBox *, int omOperationDadataINN::*>> resultLists() const;

    Ui::modalMacroDadataINN *ui;
    omOperationDadataINN macro;
    secretField *apiKey;
    secretField *secretKey;
};
