#pragma once
// The victory window: up when the hero has left through the gate, with its
// own player for the victory tune.

#include <QWidget>
#include <string>

#include "platform/audio/media_player.h"

class Bevel;
class Picture;
class QLabel;
class QPushButton;

class Tform2 : public QWidget {
    Q_OBJECT
public:
    Tform2();

    // Empty when the victory tune opened; otherwise the media layer's text
    // (start-up then ends).
    const std::string& loadError() const { return loadError_; }

    Picture* Image1 = nullptr;
    Bevel* Bevel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    platform::audio::MediaPlayer Musplayer;

    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void FormShow(QObject* sender);
    void FormHide(QObject* sender);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::string loadError_;
};

extern Tform2* form2;
