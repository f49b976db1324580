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

LangString FinishText ${LANG_ENGLISH} "Kandrel is installed beside OMSI 2. The career application starts it; the Start menu has it too. Kandrel's firewall rules are in place, so it does not need to run as administrator.$\r$\n$\r$\nTo remove it, use Windows' list of programs: your kandrel.log, settings and reports stay."
LangString FinishText ${LANG_GERMAN} "Kandrel ist neben OMSI 2 installiert. Die Karriere-Anwendung startet es; im Startmenü steht es auch. Die Firewall-Regeln für Kandrel sind eingerichtet, es muss also nicht als Administrator laufen.$\r$\n$\r$\nEntfernen lässt es sich über die Programmliste von Windows: Ihre kandrel.log, Einstellungen und Berichte bleiben."
LangString FinishText ${LANG_FRENCH} "Kandrel est installé à côté d'OMSI 2. L'application de carrière le démarre ; il figure aussi dans le menu Démarrer. Les règles de pare-feu de Kandrel sont en place : il n'a pas besoin de s'exécuter en administrateur.$\r$\n$\r$\nPour le supprimer, passez par la liste des programmes de Windows : votre kandrel.log, vos réglages et vos rapports restent."
LangString FinishText ${LANG_SPANISH} "Kandrel está instalado junto a OMSI 2. La aplicación de carrera lo inicia; también está en el menú Inicio. Las reglas del cortafuegos de Kandrel ya están creadas, así que no necesita ejecutarse como administrador.$\r$\n$\r$\nPara quitarlo, use la lista de programas de Windows: su kandrel.log, sus ajustes y sus informes se quedan."

LangString FirewallFailedText ${LANG_ENGLISH} "The firewall rule for port $1 could not be added; kandrel.exe will ask for it at its start."
LangString FirewallFailedText ${LANG_GERMAN} "Die Firewall-Regel für Port $1 ließ sich nicht anlegen; kandrel.exe fragt beim Start danach."
LangString FirewallFailedText ${LANG_FRENCH} "La règle de pare-feu du port $1 n'a pas pu être ajoutée ; kandrel.exe la demandera à son démarrage."
LangString FirewallFailedText ${LANG_SPANISH} "No se pudo añadir la regla del cortafuegos para el puerto $1; kandrel.exe la pedirá al iniciarse."

LangString FirewallOnWineText ${LANG_ENGLISH} "Running on Wine: the host system's firewall applies, no Windows firewall rules are added."
LangString FirewallOnWineText ${LANG_GERMAN} "Läuft unter Wine: es gilt die Firewall des Wirtssystems, Windows-Firewall-Regeln werden keine angelegt."
LangString FirewallOnWineText ${LANG_FRENCH} "Exécution sous Wine : le pare-feu du système hôte s'applique, aucune règle de pare-feu Windows n'est ajoutée."
LangString FirewallOnWineText ${LANG_SPANISH} "Ejecución en Wine: se aplica el cortafuegos del sistema anfitrión, no se añaden reglas del cortafuegos de Windows."
