<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>importDialog</name>
    <message>
        <source>Import Data...</source>
        <translation>Daten Importieren...</translation>
    </message>
    <message>
        <source>Import Klimavox Sampling</source>
        <translation>Importiere Klimavox Daten</translation>
    </message>
    <message>
        <source>Import Klimavox CSV</source>
        <translation>Importiere Klimavox CSV</translation>
    </message>
    <message>
        <source>Import airDomo-VIS Sampling</source>
        <translation>Importiere airDomo-VIS Daten</translation>
    </message>
</context>
<context>
    <name>progressDialog</name>
    <message>
        <source>Please Wait...</source>
        <translation>Bitte Warten...</translation>
    </message>
</context>
</TS>
