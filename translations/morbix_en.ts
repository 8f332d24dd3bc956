<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Board</name>
    <message>
        <source>Spalte %1, Reihe %2: leer</source>
        <translation>Column %1, row %2: empty</translation>
    </message>
    <message>
        <source>Spalte %1, Reihe %2: rotes Band</source>
        <translation>Column %1, row %2: red band</translation>
    </message>
    <message>
        <source>Spalte %1, Reihe %2: blaues Band</source>
        <translation>Column %1, row %2: blue band</translation>
    </message>
    <message>
        <source>Spalte %1, Reihe %2: grünes Dreieck</source>
        <translation>Column %1, row %2: green triangle</translation>
    </message>
    <message>
        <source>Spalte %1, Reihe %2: magentafarbenes Dreieck</source>
        <translation>Column %1, row %2: magenta triangle</translation>
    </message>
    <message>
        <source>Spalte %1, Reihe %2: gelber Rahmen</source>
        <translation>Column %1, row %2: yellow frame</translation>
    </message>
    <message>
        <source>Spalte %1, Reihe %2: türkiser Rahmen</source>
        <translation>Column %1, row %2: turquoise frame</translation>
    </message>
    <message>
        <source>Spalte %1, Reihe %2: gesetztes rotes Band</source>
        <translation>Column %1, row %2: placed red band</translation>
    </message>
    <message>
        <source>Spalte %1, Reihe %2: gesetztes blaues Band</source>
        <translation>Column %1, row %2: placed blue band</translation>
    </message>
    <message>
        <source>Spalte %1, Reihe %2: gesetztes grünes Dreieck</source>
        <translation>Column %1, row %2: placed green triangle</translation>
    </message>
    <message>
        <source>Spalte %1, Reihe %2: gesetztes magentafarbenes Dreieck</source>
        <translation>Column %1, row %2: placed magenta triangle</translation>
    </message>
    <message>
        <source>Spalte %1, Reihe %2: gesetzter gelber Rahmen</source>
        <translation>Column %1, row %2: placed yellow frame</translation>
    </message>
    <message>
        <source>Spalte %1, Reihe %2: gesetzter türkiser Rahmen</source>
        <translation>Column %1, row %2: placed turquoise frame</translation>
    </message>
    <message>
        <source>Tipp: rotes Band auf Spalte %1, Reihe %2</source>
        <translation>Hint: red band on column %1, row %2</translation>
    </message>
    <message>
        <source>Tipp: blaues Band auf Spalte %1, Reihe %2</source>
        <translation>Hint: blue band on column %1, row %2</translation>
    </message>
    <message>
        <source>Tipp: grünes Dreieck auf Spalte %1, Reihe %2</source>
        <translation>Hint: green triangle on column %1, row %2</translation>
    </message>
    <message>
        <source>Tipp: magentafarbenes Dreieck auf Spalte %1, Reihe %2</source>
        <translation>Hint: magenta triangle on column %1, row %2</translation>
    </message>
    <message>
        <source>Tipp: gelber Rahmen auf Spalte %1, Reihe %2</source>
        <translation>Hint: yellow frame on column %1, row %2</translation>
    </message>
    <message>
        <source>Tipp: türkiser Rahmen auf Spalte %1, Reihe %2</source>
        <translation>Hint: turquoise frame on column %1, row %2</translation>
    </message>
    <message>
        <source>rotes Band</source>
        <translation>red band</translation>
    </message>
    <message>
        <source>blaues Band</source>
        <translation>blue band</translation>
    </message>
    <message>
        <source>grünes Dreieck</source>
        <translation>green triangle</translation>
    </message>
    <message>
        <source>magentafarbenes Dreieck</source>
        <translation>magenta triangle</translation>
    </message>
    <message>
        <source>gelber Rahmen</source>
        <translation>yellow frame</translation>
    </message>
    <message>
        <source>türkiser Rahmen</source>
        <translation>turquoise frame</translation>
    </message>
    <message>
        <source>Spalte %1, Reihe %2</source>
        <translation>Column %1, row %2</translation>
    </message>
    <message>
        <source>Uhr: %1 von %2 Punkten</source>
        <translation>Clock: %1 of %2 points</translation>
    </message>
    <message>
        <source>%1 von %2 Punkten</source>
        <translation>%1 of %2 points</translation>
    </message>
    <message>
        <source>Gewählt: %1</source>
        <translation>Chosen: %1</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Zugriff verweigert</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Es ist ein Ordner</source>
        <translation>It is a folder</translation>
    </message>
    <message>
        <source>Es ist keine gewöhnliche Datei</source>
        <translation>It is not a regular file</translation>
    </message>
    <message>
        <source>Zu viele Ebenen symbolischer Links</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>Ein- oder Ausgabefehler</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>Fehler %1</source>
        <translation>Error %1</translation>
    </message>
    <message>
        <source>Kann %1 nicht lesen: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>Kann nicht nach %1 schreiben</source>
        <translation>Cannot write to %1</translation>
    </message>
    <message>
        <source>Datei MORBIX.DAT konnte nicht gefunden werden. Programm wird abgebrochen.</source>
        <translation>The file MORBIX.DAT could not be found. The program ends.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
</context>
<context>
    <name>TBitBtn</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TDoneDlg</name>
    <message>
        <source>Hurra, geschafft!</source>
        <translation>Hooray, solved!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TEndGameDlg</name>
    <message>
        <source>Willst Du das Spiel wirklich beenden?</source>
        <translation>Do you really want to quit the game?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>TFaultDlg</name>
    <message>
        <source>   Falscher Zug !      25 Strafsekunden. </source>
        <translation>   Wrong move!      Penalty: 25 seconds. </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TGameOverDlg</name>
    <message>
        <source>Das Spiel ist leider aus!</source>
        <translation>Sorry, the game is over!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TGiveUpDlg</name>
    <message>
        <source>Willst Du das Spiel wirklich aufgeben?</source>
        <translation>Do you really want to give up the game?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>THighscoreDlg</name>
    <message>
        <source>Bestenliste löschen</source>
        <translation>Clear the high scores</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 - Bestenliste</source>
        <translation>%1 - High scores</translation>
    </message>
    <message>
        <source>„%1“ kann in der Bestenliste nicht stehen.</source>
        <translation>“%1” cannot be kept in the high-score table.</translation>
    </message>
    <message>
        <source>Name für Platz %1 mit %2 Punkten</source>
        <translation>Name for rank %1 with %2 points</translation>
    </message>
</context>
<context>
    <name>TInfoDialog</name>
    <message>
        <source>Varnock - Info über ...</source>
        <translation>About Morbix</translation>
    </message>
    <message>
        <source>Ein Denkspiel aus dem Tollwerk</source>
        <translation>A Tollwerk puzzle game</translation>
    </message>
    <message>
        <source>Ein Spiel von</source>
        <translation>A game by</translation>
    </message>
    <message>
        <source>Fragen, Lob und neue Level bitte an:</source>
        <translation>Questions, praise and new levels to:</translation>
    </message>
    <message>
        <source>freie Systemressourcen</source>
        <translation>free system resources</translation>
    </message>
    <message>
        <source>freie GDI-Ressourcen</source>
        <translation>free GDI resources</translation>
    </message>
    <message>
        <source>freie User-Ressourcen</source>
        <translation>free User resources</translation>
    </message>
    <message>
        <source>Byte freier Speicher</source>
        <translation>bytes of free memory</translation>
    </message>
    <message>
        <source>den Morbix-Entwicklern</source>
        <translation>the Morbix developers</translation>
    </message>
    <message>
        <source>Freie Software unter der MIT-Lizenz,</source>
        <translation>Free software under the MIT licence,</translation>
    </message>
    <message>
        <source>ihr Wortlaut steht in der Hilfe.</source>
        <translation>its full text is in the help.</translation>
    </message>
    <message>
        <source>Copyright © 2026 die Morbix-Entwickler</source>
        <translation>Copyright © 2026 the Morbix developers</translation>
    </message>
</context>
<context>
    <name>TLevelListAccessible</name>
    <message>
        <source>Level</source>
        <translation>Levels</translation>
    </message>
    <message>
        <source>Level %1: %2 Figuren</source>
        <translation>Level %1: %2 pieces</translation>
    </message>
</context>
<context>
    <name>TLockWaitNotice</name>
    <message>
        <source>Warte auf eine andere Kopie von Morbix …</source>
        <translation>Waiting for another copy of Morbix …</translation>
    </message>
    <message>
        <source>Nicht speichern</source>
        <translation>Don&apos;t save</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Spielfeld</source>
        <translation>Game board</translation>
    </message>
    <message>
        <source>Spiel angehalten! Linke Maustaste zum weitermachen.</source>
        <translation>Game paused! Press&#xa0;P or click.</translation>
    </message>
</context>
<context>
    <name>TMainFormAccessible</name>
    <message>
        <source>Figuren</source>
        <translation>Pieces</translation>
    </message>
</context>
<context>
    <name>TNoLineDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Keine Lösung mehr möglich.</source>
        <translation>No solution possible any more.</translation>
    </message>
    <message>
        <source>Auf die Schnelle keine Lösung gefunden.</source>
        <translation>No quick solution found.</translation>
    </message>
    <message>
        <source>Für einen Tipp reicht die Zeit nicht mehr.</source>
        <translation>A hint costs 25 clock points; there are not enough for one.</translation>
    </message>
</context>
<context>
    <name>TOptionDlg</name>
    <message>
        <source>Geräusche</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>Spiel gegen die Zeit</source>
        <translation>Play against the clock</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
</context>
<context>
    <name>TOptionsAccessible</name>
    <message>
        <source>Einstellungen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Wähle das Level mit den Pfeiltasten, dazu Geräusche und Spiel gegen die Zeit.</source>
        <translation>Choose the level with the arrow keys, and sounds and playing against the clock.</translation>
    </message>
</context>
<context>
    <name>TScoreRowsAccessible</name>
    <message>
        <source>Platz</source>
        <translation>Rank</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>Score</translation>
    </message>
</context>
<context>
    <name>TToolbar</name>
    <message>
        <source>Neu beginnen</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>Spiel wiederholen</source>
        <translation>Restart game</translation>
    </message>
    <message>
        <source>Spiel anhalten</source>
        <translation>Pause game</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Spiel beenden</source>
        <translation>Quit game</translation>
    </message>
    <message>
        <source>Bestenliste</source>
        <translation>High scores</translation>
    </message>
    <message>
        <source>Spielregeln</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Tollwerk</source>
        <translation>Tollwerk</translation>
    </message>
    <message>
        <source>Uhr</source>
        <translation>Clock</translation>
    </message>
</context>
</TS>
