; The installer's own texts; NSIS brings the rest of its pages in each language.

LangString FolderPageText ${LANG_ENGLISH} "Kandrel goes into the main folder of OMSI 2, the folder that holds Omsi.exe: kandrel.exe beside it, everything else in the folder Kandrel. Setup has looked for the simulator in Steam's libraries and among the installed programs. Confirm the folder below, or choose the one your simulator is in."
LangString FolderPageText ${LANG_GERMAN} "Kandrel kommt in den Hauptordner von OMSI 2, den Ordner mit Omsi.exe: kandrel.exe daneben, alles andere in den Ordner Kandrel. Das Setup hat den Simulator in den Steam-Bibliotheken und unter den installierten Programmen gesucht. Bestätigen Sie den Ordner unten oder wählen Sie den Ordner Ihres Simulators."
LangString FolderPageText ${LANG_FRENCH} "Kandrel s'installe dans le dossier principal d'OMSI 2, celui qui contient Omsi.exe : kandrel.exe à côté, tout le reste dans le dossier Kandrel. L'installation a cherché le simulateur dans les bibliothèques Steam et parmi les programmes installés. Confirmez le dossier ci-dessous ou choisissez celui de votre simulateur."
LangString FolderPageText ${LANG_SPANISH} "Kandrel se instala en la carpeta principal de OMSI 2, la que contiene Omsi.exe: kandrel.exe a su lado y todo lo demás en la carpeta Kandrel. El instalador ha buscado el simulador en las bibliotecas de Steam y entre los programas instalados. Confirme la carpeta de abajo o elija la de su simulador."

LangString FolderPageSubtitle ${LANG_ENGLISH} "Kandrel goes beside the simulator."
LangString FolderPageSubtitle ${LANG_GERMAN} "Kandrel kommt neben den Simulator."
LangString FolderPageSubtitle ${LANG_FRENCH} "Kandrel s'installe à côté du simulateur."
LangString FolderPageSubtitle ${LANG_SPANISH} "Kandrel se instala junto al simulador."

LangString FolderPageLabel ${LANG_ENGLISH} "Main folder of OMSI 2"
LangString FolderPageLabel ${LANG_GERMAN} "Hauptordner von OMSI 2"
LangString FolderPageLabel ${LANG_FRENCH} "Dossier principal d'OMSI 2"
LangString FolderPageLabel ${LANG_SPANISH} "Carpeta principal de OMSI 2"

LangString NoSimulatorText ${LANG_ENGLISH} "There is no Omsi.exe in $INSTDIR.$\r$\n$\r$\nKandrel must go into the main folder of OMSI 2, the one that holds Omsi.exe. Please choose that folder."
LangString NoSimulatorText ${LANG_GERMAN} "In $INSTDIR liegt keine Omsi.exe.$\r$\n$\r$\nKandrel muss in den Hauptordner von OMSI 2, den Ordner mit Omsi.exe. Bitte wählen Sie diesen Ordner."
LangString NoSimulatorText ${LANG_FRENCH} "Il n'y a pas d'Omsi.exe dans $INSTDIR.$\r$\n$\r$\nKandrel doit aller dans le dossier principal d'OMSI 2, celui qui contient Omsi.exe. Veuillez choisir ce dossier."
LangString NoSimulatorText ${LANG_SPANISH} "No hay ningún Omsi.exe en $INSTDIR.$\r$\n$\r$\nKandrel debe ir en la carpeta principal de OMSI 2, la que contiene Omsi.exe. Elija esa carpeta."

LangString FolderNotFoundText ${LANG_ENGLISH} "Setup looked for OMSI 2 in Steam's libraries and among the installed programs and did not find it. Choose the main folder of OMSI 2 below, the folder that holds Omsi.exe: kandrel.exe goes beside it, everything else into the folder Kandrel."
LangString FolderNotFoundText ${LANG_GERMAN} "Das Setup hat OMSI 2 in den Steam-Bibliotheken und unter den installierten Programmen gesucht und nicht gefunden. Wählen Sie unten den Hauptordner von OMSI 2, den Ordner mit Omsi.exe: kandrel.exe kommt daneben, alles andere in den Ordner Kandrel."
LangString FolderNotFoundText ${LANG_FRENCH} "L'installation a cherché OMSI 2 dans les bibliothèques Steam et parmi les programmes installés sans le trouver. Choisissez ci-dessous le dossier principal d'OMSI 2, celui qui contient Omsi.exe : kandrel.exe s'installe à côté, tout le reste dans le dossier Kandrel."
LangString FolderNotFoundText ${LANG_SPANISH} "El instalador ha buscado OMSI 2 en las bibliotecas de Steam y entre los programas instalados y no lo ha encontrado. Elija abajo la carpeta principal de OMSI 2, la que contiene Omsi.exe: kandrel.exe se instala a su lado y todo lo demás en la carpeta Kandrel."

LangString FinishText ${LANG_ENGLISH} "Kandrel is installed beside OMSI 2 in $INSTDIR. The career application starts it; the Start menu has it too, under the name of that folder."
LangString FinishText ${LANG_GERMAN} "Kandrel ist neben OMSI 2 in $INSTDIR installiert. Die Karriere-Anwendung startet es; im Startmenü steht es auch, unter dem Namen dieses Ordners."
LangString FinishText ${LANG_FRENCH} "Kandrel est installé à côté d'OMSI 2 dans $INSTDIR. L'application de carrière le démarre ; il figure aussi dans le menu Démarrer, sous le nom de ce dossier."
LangString FinishText ${LANG_SPANISH} "Kandrel está instalado junto a OMSI 2 en $INSTDIR. La aplicación de carrera lo inicia; también está en el menú Inicio, con el nombre de esa carpeta."

LangString FinishRemoveText ${LANG_ENGLISH} "To remove it, use Windows' list of programs: your kandrel.log, settings and reports stay."
LangString FinishRemoveText ${LANG_GERMAN} "Entfernen lässt es sich über die Programmliste von Windows: Ihre kandrel.log, Einstellungen und Berichte bleiben."
LangString FinishRemoveText ${LANG_FRENCH} "Pour le supprimer, passez par la liste des programmes de Windows : votre kandrel.log, vos réglages et vos rapports restent."
LangString FinishRemoveText ${LANG_SPANISH} "Para quitarlo, use la lista de programas de Windows: su kandrel.log, sus ajustes y sus informes se quedan."

LangString FirewallAddedText ${LANG_ENGLISH} "Kandrel's firewall rules are in place: phones and remote displays on your local network can reach it, nothing outside that network can. Kandrel does not need to run as administrator."
LangString FirewallAddedText ${LANG_GERMAN} "Die Firewall-Regeln für Kandrel sind eingerichtet: Handys und Fernanzeigen im lokalen Netzwerk erreichen es, nichts außerhalb dieses Netzwerks. Kandrel muss nicht als Administrator laufen."
LangString FirewallAddedText ${LANG_FRENCH} "Les règles de pare-feu de Kandrel sont en place : les téléphones et les écrans distants de votre réseau local peuvent le joindre, rien en dehors de ce réseau. Kandrel n'a pas besoin de s'exécuter en administrateur."
LangString FirewallAddedText ${LANG_SPANISH} "Las reglas del cortafuegos de Kandrel ya están creadas: los teléfonos y las pantallas remotas de su red local pueden llegar a él, nada fuera de esa red. Kandrel no necesita ejecutarse como administrador."

LangString FirewallFailedText ${LANG_ENGLISH} "The firewall rule for port $1 could not be added. netsh said: $2$\r$\nKandrel asks for its rules at its start: run it once as administrator."
LangString FirewallFailedText ${LANG_GERMAN} "Die Firewall-Regel für Port $1 ließ sich nicht anlegen. netsh meldete: $2$\r$\nKandrel fragt beim Start nach seinen Regeln: einmal als Administrator starten."
LangString FirewallFailedText ${LANG_FRENCH} "La règle de pare-feu du port $1 n'a pas pu être ajoutée. netsh a répondu : $2$\r$\nKandrel demande ses règles à son démarrage : lancez-le une fois en administrateur."
LangString FirewallFailedText ${LANG_SPANISH} "No se pudo añadir la regla del cortafuegos para el puerto $1. netsh respondió: $2$\r$\nKandrel pide sus reglas al iniciarse: ejecútelo una vez como administrador."

LangString FirewallOnWineText ${LANG_ENGLISH} "Running on Wine: the host system's firewall applies, so no Windows firewall rules were needed."
LangString FirewallOnWineText ${LANG_GERMAN} "Läuft unter Wine: es gilt die Firewall des Wirtssystems, Windows-Firewall-Regeln waren also nicht nötig."
LangString FirewallOnWineText ${LANG_FRENCH} "Exécution sous Wine : le pare-feu du système hôte s'applique, aucune règle de pare-feu Windows n'était donc nécessaire."
LangString FirewallOnWineText ${LANG_SPANISH} "Ejecución en Wine: se aplica el cortafuegos del sistema anfitrión, así que no hacían falta reglas del cortafuegos de Windows."

LangString UninstallPageText ${LANG_ENGLISH} "Removes kandrel.exe beside Omsi.exe and the folder Kandrel from the folder below, with Kandrel's entry in the list of programs, its shortcut and its firewall rules. Your kandrel.log, settings, reports and the career application's files stay."
LangString UninstallPageText ${LANG_GERMAN} "Entfernt kandrel.exe neben Omsi.exe und den Ordner Kandrel aus dem Ordner unten, dazu den Eintrag in der Programmliste, die Verknüpfung und die Firewall-Regeln. Ihre kandrel.log, Einstellungen, Berichte und die Dateien der Karriere-Anwendung bleiben."
LangString UninstallPageText ${LANG_FRENCH} "Supprime kandrel.exe à côté d'Omsi.exe et le dossier Kandrel du dossier ci-dessous, avec l'entrée de Kandrel dans la liste des programmes, son raccourci et ses règles de pare-feu. Votre kandrel.log, vos réglages, vos rapports et les fichiers de l'application de carrière restent."
LangString UninstallPageText ${LANG_SPANISH} "Quita kandrel.exe junto a Omsi.exe y la carpeta Kandrel de la carpeta de abajo, con la entrada de Kandrel en la lista de programas, su acceso directo y sus reglas del cortafuegos. Su kandrel.log, sus ajustes, sus informes y los archivos de la aplicación de carrera se quedan."

LangString KandrelRunsText ${LANG_ENGLISH} "Kandrel is running from $INSTDIR.$\r$\n$\r$\nIt can be ended now as the career application ends it: Kandrel writes the drive's report first. End Kandrel and go on?"
LangString KandrelRunsText ${LANG_GERMAN} "Kandrel läuft aus $INSTDIR.$\r$\n$\r$\nEs lässt sich jetzt beenden, wie die Karriere-Anwendung es beendet: Kandrel schreibt vorher den Bericht der Fahrt. Kandrel beenden und fortfahren?"
LangString KandrelRunsText ${LANG_FRENCH} "Kandrel est en cours d'exécution depuis $INSTDIR.$\r$\n$\r$\nIl peut être arrêté maintenant comme l'application de carrière l'arrête : Kandrel écrit d'abord le rapport du trajet. Arrêter Kandrel et continuer ?"
LangString KandrelRunsText ${LANG_SPANISH} "Kandrel se está ejecutando desde $INSTDIR.$\r$\n$\r$\nPuede cerrarse ahora como lo cierra la aplicación de carrera: Kandrel escribe antes el informe del viaje. ¿Cerrar Kandrel y continuar?"

LangString EndingKandrelText ${LANG_ENGLISH} "Ending Kandrel (beenden.anfrage) and waiting for it, at most 20 seconds..."
LangString EndingKandrelText ${LANG_GERMAN} "Kandrel wird beendet (beenden.anfrage), höchstens 20 Sekunden Warten..."
LangString EndingKandrelText ${LANG_FRENCH} "Arrêt de Kandrel (beenden.anfrage), 20 secondes d'attente au plus..."
LangString EndingKandrelText ${LANG_SPANISH} "Cerrando Kandrel (beenden.anfrage), 20 segundos de espera como mucho..."

LangString KandrelKeptText ${LANG_ENGLISH} "Kandrel keeps running, so nothing was changed. Close Kandrel and try again."
LangString KandrelKeptText ${LANG_GERMAN} "Kandrel läuft weiter, also wurde nichts geändert. Beenden Sie Kandrel und versuchen Sie es erneut."
LangString KandrelKeptText ${LANG_FRENCH} "Kandrel continue de s'exécuter : rien n'a été modifié. Fermez Kandrel et réessayez."
LangString KandrelKeptText ${LANG_SPANISH} "Kandrel sigue en marcha, así que no se ha cambiado nada. Cierre Kandrel y vuelva a intentarlo."

LangString KandrelDidNotEndText ${LANG_ENGLISH} "Kandrel did not end within 20 seconds, so nothing was changed. Close Kandrel and try again."
LangString KandrelDidNotEndText ${LANG_GERMAN} "Kandrel hat sich nicht innerhalb von 20 Sekunden beendet, also wurde nichts geändert. Beenden Sie Kandrel und versuchen Sie es erneut."
LangString KandrelDidNotEndText ${LANG_FRENCH} "Kandrel ne s'est pas arrêté en 20 secondes : rien n'a été modifié. Fermez Kandrel et réessayez."
LangString KandrelDidNotEndText ${LANG_SPANISH} "Kandrel no se ha cerrado en 20 segundos, así que no se ha cambiado nada. Cierre Kandrel y vuelva a intentarlo."

LangString FileInUseText ${LANG_ENGLISH} "$BusyFile is in use by another program, so nothing was changed. Close that program and try again."
LangString FileInUseText ${LANG_GERMAN} "$BusyFile wird von einem anderen Programm benutzt, also wurde nichts geändert. Beenden Sie dieses Programm und versuchen Sie es erneut."
LangString FileInUseText ${LANG_FRENCH} "$BusyFile est utilisé par un autre programme : rien n'a été modifié. Fermez ce programme et réessayez."
LangString FileInUseText ${LANG_SPANISH} "Otro programa está usando $BusyFile, así que no se ha cambiado nada. Cierre ese programa y vuelva a intentarlo."

LangString FileNotRemovedText ${LANG_ENGLISH} "$BusyFile could not be removed. Kandrel stays in the list of programs: close the program that uses the file and uninstall again."
LangString FileNotRemovedText ${LANG_GERMAN} "$BusyFile ließ sich nicht entfernen. Kandrel bleibt in der Programmliste: beenden Sie das Programm, das die Datei benutzt, und deinstallieren Sie erneut."
LangString FileNotRemovedText ${LANG_FRENCH} "$BusyFile n'a pas pu être supprimé. Kandrel reste dans la liste des programmes : fermez le programme qui utilise le fichier et désinstallez à nouveau."
LangString FileNotRemovedText ${LANG_SPANISH} "No se pudo quitar $BusyFile. Kandrel sigue en la lista de programas: cierre el programa que usa el archivo y desinstale de nuevo."
