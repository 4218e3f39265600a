#pragma once

#include "designer/smartplaintextedit.h"

// A plain-text editor held to a number of characters. A paste brings in only what fits, so a
// huge clipboard neither reaches the document nor freezes its layout; what typing brings
// beyond the cap is cut from just before the cursor in one edit (Cut).
class cappedTextEdit : public SmartPlainTextEdit
{
public:
    cappedTextEdit(int maxChars, QWidget *parent);

    // Call on every change of the text. Returns false for the change that its own cut
    // causes, which the caller ignores: the outer call goes on with the cut text.
    bool Cut();

protected:
    void insertFromMimeData(const QMimeData *source) override;

private:
    int length() const;

    int m_max;
    bool m_cutting = false;
};
