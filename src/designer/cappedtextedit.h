#pragma once

#include "designer/smartplaintextedit.h"

// A plain-text editor held to a number of characters. A paste brings in only what fits, so a
// huge clipboard neither reaches the document nor freezes its layout; what typing brings
// beyond the cap is cut from just before the cursor in one edit (Cut). A stored text longer
// than the cap loads whole and keeps its length as the cap: an edit can shorten it or change
// it, never cut what the user did not touch.
class cappedTextEdit : public SmartPlainTextEdit
{
public:
    cappedTextEdit(int maxChars, QWidget *parent);

    // Shows a stored text.
    void Load(const QString &text);

    // Call on every change of the text. Returns false for the change that its own cut
    // causes, which the caller ignores: the outer call goes on with the cut text.
    bool Cut();

protected:
    void insertFromMimeData(const QMimeData *source) override;

private:
    int length() const;
    // The cap of the loaded text: the editor's, or the loaded text's length when longer.
    int room() const;

    int m_max;
    int m_loaded = 0;
    bool m_cutting = false;
};
