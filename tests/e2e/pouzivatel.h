#pragma once

#include "ukonci_s_rodicom.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// What one helper program printed and how it ended.
struct Vysledok {
    int kod = -1;
    QByteArray vystup;
};

// Without an event loop QProcess notices that a program ended only while it waits.
bool Bezi(QProcess& proces);

// A private X server (Xvfb) on the first free display of :90..:120, 1280x1024 at 96 dpi.
class VirtualnyDisplej {
public:
    ~VirtualnyDisplej();
    // False when no display could be started; `dovod` then says why.
    bool Spusti(QString& dovod);
    // Puts the Slovak letters on keys of their own before any program starts, so that
    // xdotool never remaps a key while the program reads it (a remapped first letter can be
    // lost). False when xmodmap failed.
    bool PridajSlovenskePismena() const;
    // Starts the window manager `spravca` (openbox) on the display and waits until it has
    // taken the screen. False, with `dovod`, when it did not.
    bool SpustiSpravcu(const QString& spravca, QString& dovod);
    void Zastav();
    QString Nazov() const { return nazov_; }

private:
    QProcess xvfb_;
    QProcess spravca_;
    QString nazov_;
};

struct Okno {
    QString id;
    QString nazov;
};

// What a person does at the screen, through xdotool, xclip, xprop and ImageMagick: finds
// windows by their caption, presses keys, types, clicks, reads the clipboard and takes
// screenshots. The geometry of a window is its client area, with or without a window manager.
class Pouzivatel {
public:
    enum class Druh { Hlavne, Dialog };

    explicit Pouzivatel(const QString& displej);

    // The environment every program on this display runs with.
    QProcessEnvironment Prostredie() const { return prostredie_; }
    Vysledok Spusti(const QString& program, const QStringList& argumenty) const;

    QList<Okno> ViditelneOkna() const;
    // "id 'caption' x,y wxh" of every visible window, for failure messages.
    QString PopisOkien() const;
    bool JeDialog(const Okno& okno) const;
    // An X property of the window as xprop prints it; empty when the window has none.
    QString Vlastnost(const Okno& okno, const QString& nazov) const;
    QRect Geometria(const Okno& okno) const;
    // Polls until a visible window with exactly this caption and kind appears.
    std::optional<Okno> CakajOkno(const QString& nazov, Druh druh, int ms = 10000) const;
    bool CakajZatvorenie(const Okno& okno, int ms = 10000) const;
    bool CakajGeometriu(const Okno& okno, const QRect& geometria, int ms = 5000) const;

    void Zameraj(const Okno& okno) const;
    void Klavesy(const QStringList& klavesy) const;
    void Pis(const QString& text) const;
    void Klik(QPoint bod, int pocet = 1) const;
    void Presun(const Okno& okno, const QRect& geometria) const;

    // The clipboard ("clipboard") or the mouse selection ("primary"), optionally as `typ`.
    QByteArray Vyber(const QString& vyber, const QString& typ = {}) const;
    void VycistiVyber(const QString& vyber) const;
    // The text a triple click selects at the first of `body` that hits one, read from the
    // mouse selection: a message box's text or a text box's content; empty when none did.
    QString TextPodKliknutim(const QList<QPoint>& body) const;

    QImage Obrazovka() const;
    bool Snimka(const QString& subor) const;

private:
    QProcessEnvironment prostredie_;
};
