<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>LXChartClass</name>
    <message>
        <source>Show airDomo Mode</source>
        <translation>airDomo Status</translation>
    </message>
</context>
</TS>
