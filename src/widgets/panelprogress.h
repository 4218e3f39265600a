#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QMovie;
class QTimer;

namespace Ui {
class panelProgress;
}

// The progress overlay laid over the main window during long work: it fades in, shows an
// animation and a title, and optionally a Cancel button.
class panelProgress : public QWidget
{
    Q_OBJECT
public:
    explicit panelProgress(QWidget *parent = nullptr);
    ~panelProgress() override;

    // White or grey band; the second flag has no effect.
    void SetStyle(bool white, bool = false);
    // Fades in; a second call while shown changes nothing.
    void Appear();
    // Hides at once.
    void Fade();

    bool IsShown() const { return shown; }
    bool IsCancelShown() const { return cancelShown; }
    qreal Opacity() const;

signals:
    void Cancel();

public slots:
    void ShowCancel(bool show);
    void SetLabelText(const QString &text);

private slots:
    void updateTimeout();
    void cancelClicked();

private:
    bool shown = false;
    bool cancelShown = false;
    Ui::panelProgress *ui;
    QMovie *movie;
    QGraphicsOpacityEffect *opacityEffect;
    QTimer *fadeTimer;
    bool hasTitle = false;
};
