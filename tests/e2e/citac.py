#!/usr/bin/python3
"""Reads the running Tobrel through AT-SPI, the way a screen reader does.

citac.py fokus           the object with the keyboard focus in the active window:
                         role|name|description|row header (the row header only for a
                         table cell)
citac.py polia TITULOK   every text box of the window with that caption, one per line:
                         name|description

Prints nothing and ends with 1 while the program is not (yet) there to be read.
"""
import sys

import pyatspi


def program():
    for aplikacia in pyatspi.Registry.getDesktop(0):
        if aplikacia is not None and aplikacia.name == "Tobrel 3.0":
            return aplikacia
    return None


def potomkovia(objekt):
    for i in range(objekt.childCount):
        dieta = objekt.getChildAtIndex(i)
        if dieta is not None:
            yield dieta


def najhlbsi(objekt, podmienka):
    """The deepest object that meets the condition: a focused cell inside a focused table."""
    for dieta in potomkovia(objekt):
        najdeny = najhlbsi(dieta, podmienka)
        if najdeny is not None:
            return najdeny
    return objekt if podmienka(objekt) else None


def vsetky(objekt, podmienka):
    if podmienka(objekt):
        yield objekt
    for dieta in potomkovia(objekt):
        yield from vsetky(dieta, podmienka)


def ma_stav(stav):
    return lambda objekt: objekt.getState().contains(stav)


def hlavicka_riadku(bunka):
    tabulka = bunka.parent
    riadok = tabulka.queryTable().getRowAtIndex(bunka.getIndexInParent())
    hlavicka = tabulka.queryTable().getRowHeader(riadok)
    return hlavicka.name if hlavicka is not None else ""


def fokus(aplikacia):
    """What a screen reader announces: the focused object of the active window."""
    okna = [okno for okno in potomkovia(aplikacia) if ma_stav(pyatspi.STATE_ACTIVE)(okno)]
    objekt = najhlbsi(okna[0], ma_stav(pyatspi.STATE_FOCUSED)) if len(okna) == 1 else None
    if objekt is None:
        return None
    riadok = hlavicka_riadku(objekt) if objekt.getRole() == pyatspi.ROLE_TABLE_CELL else ""
    return ["|".join([objekt.getRoleName(), objekt.name, objekt.description, riadok])]


def polia(aplikacia, titulok):
    for okno in potomkovia(aplikacia):
        if okno.name == titulok:
            return [
                pole.name + "|" + pole.description
                for pole in vsetky(okno, lambda o: o.getRole() == pyatspi.ROLE_TEXT)
            ]
    return None


def main():
    aplikacia = program()
    if aplikacia is None:
        return 1
    if sys.argv[1] == "fokus":
        riadky = fokus(aplikacia)
    else:
        riadky = polia(aplikacia, sys.argv[2])
    if riadky is None:
        return 1
    print("\n".join(riadky))
    return 0


if __name__ == "__main__":
    sys.exit(main())
