#pragma once

#include <QString>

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

// Makes the control a link: blue underlined text with the hand pointer, and `priKliknuti`
// run on a left click released over it.
void NastavOdkaz(QWidget& ovladac, std::function<void()> priKliknuti);
