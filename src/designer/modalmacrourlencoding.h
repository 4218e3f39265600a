#pragma once

#include "designer/modalmacroframe.h"
#include "model/omoperationurlencode.h"

namespace Ui {
class modalMacroUrlEncoding;
}

// The editor of a URL-encoding operation: the frame's rows, then the source field (String or
// Composite), the text encoding and the result field (String).
class modalMacroUrlEncoding : public modalMacroFrame
{
    Q_OBJECT
public:
    modalMacroUrlEncoding(sdiObjects *designer, const QStringList &forbiddenNames);
    ~modalMacroUrlEncoding() override;

    void Init(const omOperationUrlEncode &macro, bool edit, bool copy);

protected:
    omOperation *model() override { return &macro; }
    void ownerChanged(const omObject *object) override;
    void writeOwn() override;

private:
    void translateUi();

    Ui::modalMacroUrlEncoding *ui;
    omOperationUrlEncode macro;
};
