#pragma once

#include <QString>
#include <QStringList>

// The plain values the sync's windows and the sync itself hand each other.

// The account a sync runs with, as the settings keep it; the certificates trusted are
// those of the account's server only.
struct UcetServera {
    QString adresa;
    QString pouzivatel;
    QString adresar;
    QStringList doverovaneOdtlacky;

    bool operator==(const UcetServera&) const = default;
};

// An address book the server offers: its URL and the name it shows.
struct NajdenyAdresar {
    QString url;
    QString nazov;
};

// What the first sync of a store and an address book that both hold contacts will do.
struct PlanPrvejSynchronizacie {
    int naServer = 0;
    int doAdresara = 0;
    int prepoja = 0;
    // Contacts whose characters code page 1250 lacks: stored here in the nearest form.
    int najblizsiaPodoba = 0;
};

// A field of a contact changed here and on the server, each to another value.
struct RozdielnaHodnota {
    QString kontakt;
    QString pole;
    QString tu;
    QString naServeri;
};

// Which of the two values of a field changed on both sides the person chose.
enum class PlatnaHodnota { Tu, NaServeri };
