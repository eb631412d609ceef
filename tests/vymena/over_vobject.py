#!/usr/bin/python3
# Reads a vCard file with vobject, an independent parser, and prints what it found as
# JSON: one list per card of [name, value] for VERSION, FN, N (family, given), ADR
# (street, locality, postal code) and every other property, a decoded binary value (a
# photo) as base64 again.
#
# vobject reads 2.1 text with the comma lists of 3.0, where 2.1 has none; for 2.1 cards
# the values are vobject's unfolded, quoted-printable- and charset-decoded lines, with
# 2.1's own escapes ("\;" and "\\") taken off here.
import base64
import io
import json
import sys

import vobject
from vobject.base import getLogicalLines, textLineToContentLine


def spoj(v):
    return ",".join(v) if isinstance(v, list) else v


def casti21(text):
    casti, cast, i = [], "", 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text) and text[i + 1] in "\\;,":
            cast += text[i + 1]
            i += 2
            continue
        if text[i] == ";":
            casti.append(cast)
            cast = ""
        else:
            cast += text[i]
        i += 1
    return casti + [cast]


def karty21(text):
    karty, karta = [], None
    for riadok, cislo in getLogicalLines(io.StringIO(text), allowQP=True):
        r = textLineToContentLine(riadok, cislo)
        meno = r.name.upper()
        if meno == "BEGIN":
            karta = []
        elif meno == "END":
            karty.append(karta)
        elif meno == "N":
            karta.append([meno, casti21(r.value)[:2]])
        elif meno == "ADR":
            c = casti21(r.value)
            karta.append([meno, [c[2], c[3], c[5]]])
        else:
            karta.append([meno, "".join(casti21(r.value)) if meno != "VERSION" else r.value])
    return karty


def karty(text):
    vysledok = []
    for karta in vobject.readComponents(text, allowQP=True):
        vlastnosti = []
        for r in karta.getChildren():
            meno = r.name.upper()
            if meno == "N":
                hodnota = [spoj(r.value.family), spoj(r.value.given)]
            elif meno == "ADR":
                hodnota = [spoj(r.value.street), spoj(r.value.city), spoj(r.value.code)]
            elif isinstance(r.value, bytes):
                hodnota = base64.b64encode(r.value).decode("ascii")
            else:
                hodnota = r.value
            vlastnosti.append([meno, hodnota])
        vysledok.append(vlastnosti)
    return vysledok


with open(sys.argv[1], encoding="utf-8", newline="") as subor:
    text = subor.read()
json.dump(karty21(text) if "\r\nVERSION:2.1\r\n" in text else karty(text), sys.stdout)
