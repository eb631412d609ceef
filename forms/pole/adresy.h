#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class Hostitel;
class QWidget;

// The maker's web pages: the maker's home page (Help menu and the about box) and the page
// about this program (the Web field of the properties dialog).
inline constexpr char WebVyrobcu[] = "https://www.tarvik.example/";
inline constexpr char WebVlastnosti[] = "https://www.tarvik.example/tobrel/";

// Asks the shell to open the address in the user's browser; when it cannot, says so in
// the error box.
void OtvorStrankuVyrobcu(Hostitel& hostitel, QWidget* rodic, const QString& adresa);

// The contact's own web page as a link: a page without a scheme gets "http://"; anything
// but an http or https address with a host (a bare "http://", a file or a script) is no
// link and gives an empty address, as a contact's fields may come from any import.
QUrl OdkazNaStranku(const QString& text);
// The contact's e-mail address as a "mailto:" link; a lone "@", an address without a name or
// a domain, or one with spaces is no link and gives an empty address.
QUrl OdkazNaEmail(const QString& text);

// Asks the desktop to open a contact's link: the browser for a page, the mail program for
// an e-mail address; when it cannot, says so in the error box.
void OtvorOdkazKontaktu(Hostitel& hostitel, QWidget* rodic, const QUrl& odkaz);

// Makes the control a link: blue underlined text with the hand pointer, and `priKliknuti`
// run on a left click released over it.
void NastavOdkaz(QWidget& ovladac, std::function<void()> priKliknuti);
// Draws the control as a link or as plain text, without changing what a click does.
void UkazAkoOdkaz(QWidget& ovladac, bool odkaz);
