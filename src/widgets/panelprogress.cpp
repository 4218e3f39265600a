#include "widgets/panelprogress.h"
#include "ui_panelprogress.h"

#include "core/translator.h"
#include "widgets/keptopacityeffect.h"

#include <QMovie>
#include <QTimer>

namespace {
constexpr int FadeStepMs = 7;
const QString BandStyle = QStringLiteral("QFrame {background-color: %1}");
const QString WhiteTop = QStringLiteral(
    "QFrame#top {background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 "
    "rgba(254, 254, 254, 0), stop:0.8 rgba(255, 255, 255, 1), stop:1 rgba(255, 255, 255, "
    "255));}");
const QString WhiteBottom = QStringLiteral(
    "QFrame#bottom {background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 "
    "rgba(255, 255, 255, 255), stop:0.2 rgba(255, 255, 255, 1), stop:1 rgba(254, 254, 254, "
    "0));}");
const QString GreyTop = QStringLiteral(
    "QFrame#top {background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 "
    "rgba(254, 254, 254, %1), stop:0.8 rgba(220, 220, 220, 1), stop:1 rgba(220, 220, 220, "
    "255));}");
const QString GreyBottom = QStringLiteral(
    "QFrame#bottom {background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 "
    "rgba(220, 220, 220, 255), stop:0.2 rgba(220, 220, 220, 1), stop:1 rgba(254, 254, 254, "
    "%1));}");
} // namespace

panelProgress::panelProgress(QWidget *parent)
    : QWidget(parent), ui(new Ui::panelProgress),
      movie(new QMovie(QStringLiteral(":img/img/progress.gif"), QByteArray(), this))
{
    ui->setupUi(this);
    ui->btnCancel->setText(Translator::Tr(QStringLiteral("Cancel")));
    ui->labelGif->setMovie(movie);
    ui->frameCancel->hide();
    connect(ui->btnCancel, &QPushButton::clicked, this, &panelProgress::cancelClicked);

    opacityEffect = new KeptOpacityEffect(this);
    fadeTimer = new QTimer(this);
    connect(fadeTimer, &QTimer::timeout, this, &panelProgress::updateTimeout);

    shown = false;
    cancelShown = false;
    hasTitle = false;
    SetStyle(true);
}

panelProgress::~panelProgress()
{
    delete ui;
}

void panelProgress::SetStyle(bool white, bool)
{
    const QString band =
        BandStyle.arg(white ? QStringLiteral("#ffffff") : QStringLiteral("#dcdcdc"));
    ui->frameButton->setStyleSheet(band);
    ui->frameProgress->setStyleSheet(band);
    ui->frameCancel->setStyleSheet(band);
    if (white) {
        ui->top->setStyleSheet(WhiteTop);
        ui->bottom->setStyleSheet(WhiteBottom);
    } else {
        ui->top->setStyleSheet(GreyTop.arg(0));
        ui->bottom->setStyleSheet(GreyBottom.arg(0));
    }
}

void panelProgress::Appear()
{
    if (shown)
        return;
    shown = true;
    show();
    raise();
    movie->start();
    opacityEffect->setOpacity(0.05);
    fadeTimer->start(FadeStepMs);
}

void panelProgress::Fade()
{
    shown = false;
    movie->stop();
    fadeTimer->stop();
    hide();
}

qreal panelProgress::Opacity() const
{
    return opacityEffect->opacity();
}

void panelProgress::ShowCancel(bool show)
{
    cancelShown = show;
    ui->frameCancel->setVisible(show);
}

void panelProgress::SetLabelText(const QString &text)
{
    ui->labelTitle->setText(text);
    hasTitle = !text.isEmpty();
}

void panelProgress::updateTimeout()
{
    // With a title the panel shows quickly; without one, short waits barely show it.
    const qreal opacity = opacityEffect->opacity();
    if (opacity < 0.6)
        opacityEffect->setOpacity(opacity + (hasTitle ? 0.08 : 0.02));
    else
        opacityEffect->setOpacity(opacity + 0.005);
}

void panelProgress::cancelClicked()
{
    emit Cancel();
    ShowCancel(false);
}
