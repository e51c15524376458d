"""Reads a CSV file as a spreadsheet set to French would: UTF-8 (with its byte-order mark), ";" between
values. Prints each line's cells joined by " | ", each as "N:" and the number when it is one written with
a decimal comma, "T:" and the text otherwise."""
import csv
import re
import sys

NUMBER = re.compile(r"-?[0-9]+(,[0-9]+)?")

with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    for row in csv.reader(f, delimiter=";"):
        cells = []
        for cell in row:
            if NUMBER.fullmatch(cell):
                cells.append("N:" + repr(float(cell.replace(",", "."))))
            else:
                cells.append("T:" + cell)
        print(" | ".join(cells))
