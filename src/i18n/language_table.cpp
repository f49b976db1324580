#include "i18n/language_table.h"

namespace kandrel {

LanguageChoice languageChoiceOf(std::string_view languageCode) {
  if (languageCode == "esp") return LanguageChoice::spanish;
  if (languageCode == "deu") return LanguageChoice::german;
  if (languageCode == "fra") return LanguageChoice::french;
  return LanguageChoice::english;
}

// "\r" is a carriage return inside the text; "\\n" in the temperature placeholder is a backslash
// and an n, shown as they are. Three French texts carry a grave accent where an apostrophe
// belongs; that is how these texts have always been shown, so they stay.
const std::array<TextEntry, kTextKeyCount> kTextTable{{
    {TextKey::nextStop, "Next Stop:", "Siguiente parada:", "Nächster Halt:", "Prochain arrêt:"},
    {TextKey::destinationLabel, "Destination:", "Destino:", "Ziel:", "Cible:"},
    {TextKey::passengers, "Passengers:", "Pasajeros:", "Fahrgäste:", "Passagers:"},
    {TextKey::temperatureInside, "Temperature inside:", "Temperatura interior:",
     "Temperatur innen:", "Température à l`intérieur:"},
    {TextKey::temperatureOutside, "Temperature outside:", "Temperatura exterior:",
     "Temperatur außen:", "Température extérieur:"},
    {TextKey::delay, "Delay:", "Retraso:", "Abweichung vom Fahrplan:", "Retard:"},
    {TextKey::ibisCodes, "IBIS Codes", "Códigos IBIS", "IBIS Codes", "Codes IBIS"},
    {TextKey::destinationCodeColumn, "Target code", "Códigos de destino", "Ziel-Code",
     "Code cible"},
    {TextKey::destinationColumn, "Destination", "Destino", "Ziel", "Cible"},
    {TextKey::lineColumn, "Line", "Linea", "Linie", "Ligne"},
    {TextKey::routeColumn, "Route", "Ruta", "Route", "Itinéraire"},
    {TextKey::startColumn, "Start", "Comienzo", "Start", "Commence"},
    {TextKey::startingSimulator, "KDL starts OMSI now.", "Comenzar OMSI ahora.",
     "KDL startet jetzt OMSI.", "Lancer OMSI maintenant."},
    {TextKey::pressStart,
     "Everything is already automatically set correctly. Simply click in OMSI on \"Start!\"",
     "Todo está configurado automáticamente. Haz click en el botón \"Start\"",
     "Es wird bereits alles richtig eingestellt. Klicke einfach in OMSI auf \"Start!\"",
     "Tout a été réglé correctement. Cliquez simplement sur le bas à gauche de \"Lancer\"!"},
    {TextKey::finishTour, "Finish the tour", "Finalizar el viaje", "Fahrt abschließen",
     "Arrêter de conduire"},
    {TextKey::showTimetable, "Show timetable", "Mostrar horarios", "Fahrplan anzeigen",
     "Consulter les horaires"},
    {TextKey::showInstructions, "Show instructions", "Mostrar instrucciones", "Auftrag ansehen",
     "Voir mode d`emploi"},
    {TextKey::temperaturePlaceholder, "Temperature inside: 15 °C\\nTemperatur outside: 0 °C",
     "Temperatura interior: 15 °C\\nTemperatur exterior: 0 °C",
     "Temperatur innen: 15 °C\\nTemperatur außen: 0 °C",
     "Température à l`intérieur: 15 °C\\nTemperatur extérieur: 0 °C"},
    {TextKey::clockLinePlaceholder, "14:38:02          Delay: -1,9          0 km/h",
     "14:38:02Delay: -1,90 km/h", "14:38:02          Verspätung: -1,9          0 km/h",
     "14:38:02          Retard: -1,9          0 km/h"},
    {TextKey::passengerLinePlaceholder,
     "Anzahl Passengers: 0     Next stop: Nürtingen ZOB     Terminus: Nürtingen ZOB",
     "Anzahl Passengers: 0 Próxima parada: Nürtingen ZOB Terminus: Nürtingen ZOB",
     "Anzahl Fahrgäste: 0     Nächste Haltestelle: Nürtingen ZOB     Endhaltestelle: Nürtingen ZOB",
     "Anzahl Passagers: 0     Prochain arrêt: Nürtingen ZOB     Terminus : Nürtingen ZOB"},
    {TextKey::settings, "Settings", "Opciones", "Einstellungen", "Paramètres"},
    {TextKey::fadeOut, "Fade out", "Ocultar", "Ausblenden", "Disparaître"},
    {TextKey::destinationCodes, "Target codes", "Códigos de destino", "Zielcodes", "Codes cible"},
    {TextKey::transparency, "Transparency", "Transparencia", "Transparenz", "Transparence"},
    {TextKey::updateRate, "Update rate of the displayed data:", "Actualización de datos:",
     "Aktualisierungsrate der angezeigten Daten:", "Mettre à jour taux des données affichées :"},
    {TextKey::low, "low", "bajo", "niedrig", "faible"},
    {TextKey::high, "high", "alto", "hoch", "très"},
    {TextKey::fadeIn, "Fade in KDL", "Fade in KDL", "KDL einblenden", "Afficher KDL"},
    {TextKey::stopRequest, "Stop request", "Parada solicitada", "Haltewunsch", "Arrêter demande"},
    {TextKey::minimizeSimulator, "Minimize OMSI...", "Minimizar OMSI...", "Minimiere OMSI...",
     "Réduire OMSI..."},
    {TextKey::noEvaluation, "...if you finished the tour and you see no evaluation.",
     "...si has terminado el viaje y quieres ver la evaluación.",
     "...wenn du die Fahrt abgeschlossen hast, aber keine Auswertung erscheint.",
     "...si vous avez terminé la tournée et vous ne voyez aucune évaluation."},
    {TextKey::smallSymbol, "", "", "", ""},  // composed by Language
    {TextKey::crash, "Crash!", "", "Unfall!", ""},
    {TextKey::damages, "Damages", "", "Schäden", ""},
    {TextKey::notYourFault,
     "This accident was not your fault, so you needn't call the police. OMSI will tell you, that "
     "you hit and run, but KDL knows, that you don't and will respect this in your evaluation.\r"
     "Unfortunately, OMSI rates your driving style worse nevertheless :(",
     "",
     "Du warst an diesem Unfall nicht schuld und musst deshalb auch nicht die Polizei rufen.\r"
     "OMSI wird zwar behaupten, dass du Fahrerflucht begangen hast, der KDL wird dir diese "
     "allerdings nicht anrechnen,\r"
     "also keine Punkte für die Fahrerflucht abziehen.\r"
     "Leider bewertet OMSI trotzdem deinen Fahrstil schlechter, durch diesen Unfall :(",
     ""},
    {TextKey::breakTitle, "Break", "", "Pause", ""},
    {TextKey::seconds, "seconds", "", "Sekunden", ""},
    {TextKey::noMoreBreak, "You are not allowed to take a break anymore!", "",
     "Du kannst nicht länger Pause machen.", ""},
    {TextKey::menu, "Menu", "Menú", "Menü", ""},
    {TextKey::firewallError,
     "Firewall exception could not be created. Run the software as administrator. If the "
     "connnection does not work, you have to create a firewall exception manually.",
     "",
     "Es konnte keine Firewall-Ausnahme erstellt werden! Starte die Software als Administrator. "
     "Wenn die Verbindung nicht funktioniert, musst du selbst eine Firewall-Ausnahme erstellen.",
     "Il n'y avait pas de pare-feu exceptions sont créés! Démarrez le logiciel en tant "
     "qu'administrateur. Si le lien ne fonctionne pas, vous devez créer une exception de pare-feu "
     "lui-même."},
    {TextKey::setSchedule, "Set the schedule in OMSI.", "", "Stelle deinen Fahrplan in OMSI ein.",
     ""},
    {TextKey::scheduleLine, "Line", "", "Linie", ""},
    {TextKey::scheduleBlock, "Umlauf", "", "Umlauf", ""},
    {TextKey::scheduleStartTime, "Starting time", "", "Startuhrzeit", ""},
    {TextKey::scheduleSetClick, "Set schedule?\rThen click here.", "",
     "Fahrplan eingestellt?\rDann klicke hier.", ""},
    {TextKey::collisionWarning,
     "Sure that you want to deactivate AI collisions? You would get 50 % less loan!", "",
     "Wirklich Kollisionen mit KI ausschalten? Du bekommst dafür 50 % weniger Lohn!", ""},
    {TextKey::showDelay, "Show delay", "", "Abweichung vom Fahrplan anzeigen", ""},
    {TextKey::showSpeed, "Show speed", "", "Geschwindigkeit anzeigen", ""},
    {TextKey::finishFirst,
     "You first have to finish your tour. If the OMSI evaluation did not appear, you have to quit "
     "the OMSI schedule yourself.",
     "",
     "Du musst erst deine Schicht fahren. Wenn die OMSI Fahrplanauswertung nicht erschienen ist, "
     "musst du den OMSI Fahrplan manuell beenden (im Alt Menü).",
     ""},
    {TextKey::unsupportedBuild,
     "This OMSI version is not supported: KDL needs OMSI 2.3.004. KDL will only watch and change "
     "nothing in OMSI.",
     "Esta versión de OMSI no es compatible: KDL necesita OMSI 2.3.004. KDL solo observará y no "
     "cambiará nada en OMSI.",
     "Diese OMSI-Version wird nicht unterstützt: KDL braucht OMSI 2.3.004. KDL schaut nur zu und "
     "ändert nichts in OMSI.",
     "Cette version d'OMSI n'est pas prise en charge : KDL a besoin d'OMSI 2.3.004. KDL se "
     "contente "
     "d'observer et ne modifie rien dans OMSI."},
    {TextKey::portUnavailable,
     "KDL could not open port %1 (%3). Until KDL is started again, %2 will not work.",
     "KDL no pudo abrir el puerto %1 (%3). Hasta que vuelvas a iniciar KDL, %2 no funcionará.",
     "KDL konnte Port %1 nicht öffnen (%3). Bis KDL neu gestartet wird, funktioniert %2 nicht.",
     "KDL n'a pas pu ouvrir le port %1 (%3). Tant que KDL n'est pas relancé, %2 ne "
     "fonctionnera pas."},
    {TextKey::pluginFeedService, "the simulator plugin (live values, damages and commands)",
     "el plugin del simulador (valores en vivo, daños y comandos)",
     "das Simulator-Plugin (Live-Werte, Schäden und Befehle)",
     "le plugin du simulateur (valeurs en direct, dégâts et commandes)"},
    {TextKey::toolFeedService, "the local tool feed (position and driver record)",
     "la consulta para programas locales (posición y registro del conductor)",
     "die Abfrage für lokale Programme (Position und Fahrerakte)",
     "la requête des programmes locaux (position et dossier du conducteur)"},
    {TextKey::remoteDisplayService, "the remote display (second screen)",
     "la pantalla remota (segunda pantalla)", "die Fernanzeige (zweiter Bildschirm)",
     "l'affichage à distance (second écran)"},
    {TextKey::browserCockpitService, "the browser cockpit (phones and tablets)",
     "la cabina en el navegador (móviles y tabletas)", "das Browser-Cockpit (Handys und Tablets)",
     "le cockpit dans le navigateur (téléphones et tablettes)"},
    {TextKey::portInUse, "address already in use: another program is using it",
     "dirección ya en uso: otro programa lo está usando",
     "Adresse bereits in Gebrauch: ein anderes Programm belegt ihn",
     "adresse déjà utilisée : un autre programme l'utilise"},
    {TextKey::portAccessDenied, "access denied: another program or the system keeps it to itself",
     "acceso denegado: otro programa o el sistema lo reserva para sí",
     "Zugriff verweigert: ein anderes Programm oder das System hält ihn für sich",
     "accès refusé : un autre programme ou le système le garde pour lui"},
    {TextKey::errorPrefix, "Error:", "Error:", "Fehler:", "Erreur :"},
    {TextKey::hofFileDamaged,
     "The Hof file is damaged at line %1: only the rows before it are listed.",
     "El archivo Hof está dañado en la línea %1: solo se muestran las filas anteriores.",
     "Die Hof-Datei ist in Zeile %1 beschädigt: nur die Zeilen davor sind aufgeführt.",
     "Le fichier Hof est endommagé à la ligne %1 : seules les lignes précédentes sont listées."},
    {TextKey::timetableMissing, "%1 does not exist!\n\nYou haven't set your timetable yet!",
     "¡%1 no existe!\n\n¡Todavía no has configurado tu horario!",
     "%1 existiert nicht!\n\nDu hast deinen Fahrplan noch nicht eingestellt!",
     "%1 n'existe pas !\n\nVous n'avez pas encore réglé vos horaires !"},
    {TextKey::pictureUnreadable, "%1 is no picture that can be shown!",
     "¡%1 no es una imagen que se pueda mostrar!", "%1 ist kein Bild, das angezeigt werden kann!",
     "%1 n'est pas une image affichable !"},
    {TextKey::barPosition,
     "Bar position:", "Posición de la barra:", "Position der Leiste:", "Position de la barre :"},
    {TextKey::aiCollisionsOff, "Deactivate AI collisions", "Desactivar colisiones con IA",
     "Kollisionen mit KI deaktivieren", "Désactiver les collisions IA"},
    {TextKey::minimap, "Minimap", "Minimapa", "Minimap", "Mini-carte"},
    {TextKey::destinationGridCodeColumn, "Target code", "Código", "Ziel-Code", "Code cible"},
    {TextKey::destinationGridNameColumn, "Destination", "Destino", "Ziel", "Cible"},
    {TextKey::noDataSince, "No data from the simulator since %1",
     "Sin datos del simulador desde %1", "Keine Daten vom Simulator seit %1",
     "Aucune donnée du simulateur depuis %1"},
    {TextKey::fileStuck,
     "%1 cannot be deleted. Kandrel has acted on it once and waits until it is gone.",
     "%1 no se puede borrar. Kandrel lo ha atendido una vez y espera a que desaparezca.",
     "%1 kann nicht gelöscht werden. Kandrel hat einmal darauf reagiert und wartet, bis die Datei "
     "weg ist.",
     "%1 ne peut pas être supprimé. Kandrel l'a traité une fois et attend qu'il disparaisse."},
    // The stream overlay's row in the Cockpit window.
    {TextKey::overlayTitle, "Stream overlay", "Superposición para directos", "Stream-Overlay",
     "Incrustation pour le direct"},
    {TextKey::overlayCopy, "Copy", "Copiar", "Kopieren", "Copier"},
    {TextKey::overlayUsage,
     "Add this address as a browser source in your broadcasting software (OBS or another): on "
     "this computer it needs no pairing.",
     "Añade esta dirección como fuente de navegador en tu programa de emisión (OBS u otro): en "
     "este ordenador no hace falta vincular.",
     "Füge diese Adresse in deiner Streaming-Software (OBS oder einer anderen) als Browserquelle "
     "hinzu: Auf diesem Computer ist kein Koppeln nötig.",
     "Ajoute cette adresse comme source navigateur dans ton logiciel de diffusion (OBS ou un "
     "autre) : sur cet ordinateur, aucune association n'est nécessaire."},
    // The browser cockpit.
    {TextKey::cockpit, "Cockpit", "Cabina", "Cockpit", "Cockpit"},
    {TextKey::cockpitPairingCode, "Pairing code", "Código de vinculación", "Kopplungscode",
     "Code d'association"},
    {TextKey::cockpitNewCode, "New code", "Código nuevo", "Neuer Code", "Nouveau code"},
    {TextKey::cockpitForgetDevices, "Forget paired devices", "Olvidar dispositivos vinculados",
     "Gekoppelte Geräte vergessen", "Oublier les appareils associés"},
    {TextKey::cockpitPairingPaused,
     "Pairing is paused: too many wrong codes were typed. Make a new code to pair a device.",
     "La vinculación está en pausa: se escribieron demasiados códigos incorrectos. Crea un código "
     "nuevo para vincular un dispositivo.",
     "Koppeln ist angehalten: Es wurden zu viele falsche Codes eingegeben. Erzeuge einen neuen "
     "Code, um ein Gerät zu koppeln.",
     "L'association est suspendue : trop de codes erronés ont été saisis. Crée un nouveau code "
     "pour "
     "associer un appareil."},
    {TextKey::cockpitAddressChoice,
     "Address for phones and tablets:", "Dirección para móviles y tabletas:",
     "Adresse für Handys und Tablets:", "Adresse pour téléphones et tablettes :"},
    {TextKey::cockpitAddressHint,
     "Nothing happens after scanning? Choose the address of the network your phone is in, not a "
     "VPN's or a virtual machine's.",
     "¿No pasa nada al escanear? Elige la dirección de la red en la que está tu móvil, no la de "
     "una VPN o una máquina virtual.",
     "Nach dem Scannen passiert nichts? Wähle die Adresse des Netzwerks, in dem dein Handy ist, "
     "nicht die eines VPN oder einer virtuellen Maschine.",
     "Rien ne se passe après le scan ? Choisis l'adresse du réseau où se trouve ton téléphone, "
     "pas celle d'un VPN ou d'une machine virtuelle."},
    // The driver's decisions on devices.
    {TextKey::remoteDeviceAsks, "A remote device at %1 wants to connect.",
     "Un dispositivo remoto en %1 quiere conectarse.",
     "Ein entferntes Gerät unter %1 möchte sich verbinden.",
     "Un appareil distant à l'adresse %1 veut se connecter."},
    {TextKey::browserAsks, "A browser at %1 wants to pair with the cockpit.",
     "Un navegador en %1 quiere vincularse con la cabina.",
     "Ein Browser unter %1 möchte sich mit dem Cockpit koppeln.",
     "Un navigateur à l'adresse %1 veut s'associer au cockpit."},
    {TextKey::remoteDeviceKind, "remote device", "dispositivo remoto", "entferntes Gerät",
     "appareil distant"},
    {TextKey::browserKind, "browser", "navegador", "Browser", "navigateur"},
    {TextKey::allow, "Allow", "Permitir", "Erlauben", "Autoriser"},
    {TextKey::refuse, "Refuse", "Rechazar", "Ablehnen", "Refuser"},
    {TextKey::forget, "Forget", "Olvidar", "Vergessen", "Oublier"},
    {TextKey::pairedBrowsers, "Paired browsers", "Navegadores vinculados", "Gekoppelte Browser",
     "Navigateurs associés"},
    {TextKey::allowedRemoteDevices, "Allowed remote devices", "Dispositivos remotos permitidos",
     "Erlaubte entfernte Geräte", "Appareils distants autorisés"},
    {TextKey::askingToConnect, "Asking to connect", "Piden conectarse", "Möchten sich verbinden",
     "Demandent à se connecter"},
    {TextKey::pairedSinceLastSeen, "since %1, last seen %2", "desde %1, visto por última vez %2",
     "seit %1, zuletzt gesehen %2", "depuis %1, vu pour la dernière fois %2"},
    {TextKey::askingSince, "asking since %1", "pide desde %1", "fragt seit %1",
     "demande depuis %1"},
    {TextKey::noDevices, "None", "Ninguno", "Keine", "Aucun"},
    {TextKey::allowEveryDevice, "Allow every device on the network",
     "Permitir todos los dispositivos de la red", "Alle Geräte im Netzwerk erlauben",
     "Autoriser tous les appareils du réseau"},
    {TextKey::allowEveryDeviceMeaning,
     "Every device on your network may then use the remote display without asking: read the "
     "bus's values, sell tickets, take money and open doors.",
     "Así cualquier dispositivo de tu red puede usar la pantalla remota sin preguntar: leer los "
     "valores del autobús, vender billetes, cobrar y abrir puertas.",
     "Dann darf jedes Gerät in deinem Netzwerk ohne Nachfrage die Fernanzeige nutzen: die Werte "
     "des Busses lesen, Fahrkarten verkaufen, Geld nehmen und Türen öffnen.",
     "Tout appareil de votre réseau peut alors utiliser l'affichage à distance sans demander : "
     "lire les valeurs du bus, vendre des billets, encaisser et ouvrir les portes."},
    // The hotkey that fades the overlay out and in.
    {TextKey::neverAskForDevices, "Never ask, refuse unknown devices",
     "No preguntar nunca, rechazar dispositivos desconocidos",
     "Nie fragen, unbekannte Geräte ablehnen",
     "Ne jamais demander, refuser les appareils inconnus"},
    {TextKey::devicesAskToConnect, "%1 devices ask to connect: Menu → Cockpit",
     "%1 dispositivos piden conectarse: Menú → Cabina",
     "%1 Geräte möchten sich verbinden: Menü → Cockpit",
     "%1 appareils demandent à se connecter : Menu → Cockpit"},
    {TextKey::hotkey, "Hide/show hotkey:", "Atajo ocultar/mostrar:", "Tastenkürzel aus/ein:",
     "Raccourci masquer/afficher :"},
    {TextKey::hotkeyTaken,
     "Another program already uses the hotkey %1, so it cannot hide and show KDL. The buttons work "
     "as before; another hotkey can be chosen in the settings.",
     "Otro programa ya usa el atajo %1, así que no puede ocultar ni mostrar KDL. Los botones "
     "funcionan como siempre; puedes elegir otro atajo en las opciones.",
     "Ein anderes Programm benutzt das Tastenkürzel %1 schon, daher kann es KDL nicht aus- und "
     "einblenden. Die Buttons funktionieren wie bisher; in den Einstellungen kannst du ein anderes "
     "Tastenkürzel wählen.",
     "Un autre programme utilise déjà le raccourci %1, il ne peut donc pas masquer ni afficher "
     "KDL. Les boutons fonctionnent comme avant ; un autre raccourci peut être choisi dans les "
     "paramètres."},
    {TextKey::hotkeyUnusable,
     "%1 cannot be a hotkey: hold Ctrl, Alt or the Windows key and press a letter, a digit or F1 "
     "to F24.",
     "%1 no puede ser un atajo: mantén Ctrl, Alt o la tecla Windows y pulsa una letra, un número o "
     "de F1 a F24.",
     "%1 kann kein Tastenkürzel sein: halte Strg, Alt oder die Windows-Taste und drücke einen "
     "Buchstaben, eine Ziffer oder F1 bis F24.",
     "%1 ne peut pas être un raccourci : maintenez Ctrl, Alt ou la touche Windows et appuyez sur "
     "une lettre, un chiffre ou une touche de F1 à F24."},
    // The tour report.
    // A driver asking for help.
    {TextKey::openLogFolder, "Open log folder", "Carpeta del registro", "Protokollordner öffnen",
     "Dossier du journal"},
    {TextKey::copyDiagnostics, "Copy diagnostics", "Copiar diagnóstico", "Diagnose kopieren",
     "Copier le diagnostic"},
    {TextKey::diagnosticsCopied,
     "The diagnostics are on the clipboard: paste them into your message to whoever helps you "
     "(Ctrl+V). They hold no pairing code.",
     "El diagnóstico está en el portapapeles: pégalo en tu mensaje a quien te ayude (Ctrl+V). No "
     "contiene ningún código de vinculación.",
     "Die Diagnose ist in der Zwischenablage: Füge sie in deine Nachricht an den ein, der dir "
     "hilft (Strg+V). Sie enthält keinen Kopplungscode.",
     "Le diagnostic est dans le presse-papiers : colle-le dans ton message à qui t'aide (Ctrl+V). "
     "Il ne contient aucun code d'association."},
    {TextKey::programFolderNotWritable,
     "Kandrel cannot write in its folder %1, where it keeps the job's files, its settings, the "
     "tour reports and its log. Install Kandrel with its installer into the simulator's folder, "
     "or give your Windows user the right to change that folder (the folder's Properties, "
     "Security), then start Kandrel again.",
     "Kandrel no puede escribir en su carpeta %1, donde guarda los archivos del encargo, sus "
     "opciones, los informes de los servicios y su registro. Instala Kandrel con su instalador en "
     "la carpeta del simulador o da a tu usuario de Windows permiso para modificar esa carpeta "
     "(Propiedades de la carpeta, Seguridad) y vuelve a iniciar Kandrel.",
     "Kandrel kann nicht in seinen Ordner %1 schreiben, in dem es die Dateien des Auftrags, seine "
     "Einstellungen, die Tourberichte und sein Protokoll ablegt. Installiere Kandrel mit seinem "
     "Installationsprogramm in den Ordner des Simulators oder gib deinem Windows-Benutzer das "
     "Recht, diesen Ordner zu ändern (Eigenschaften des Ordners, Sicherheit), und starte Kandrel "
     "dann neu.",
     "Kandrel ne peut pas écrire dans son dossier %1, où il garde les fichiers de la mission, ses "
     "paramètres, les rapports de service et son journal. Installe Kandrel avec son programme "
     "d'installation dans le dossier du simulateur, ou donne à ton utilisateur Windows le droit "
     "de modifier ce dossier (Propriétés du dossier, Sécurité), puis redémarre Kandrel."},
    {TextKey::tourReport, "Tour report", "Informe del servicio", "Tourbericht",
     "Rapport de service"},
    {TextKey::reportLine, "Line", "Línea", "Linie", "Ligne"},
    {TextKey::reportTour, "Tour", "Servicio", "Umlauf", "Service"},
    {TextKey::reportDate, "Date", "Fecha", "Datum", "Date"},
    {TextKey::reportDrivingTime, "Driving time", "Tiempo de conducción", "Fahrzeit",
     "Temps de conduite"},
    {TextKey::reportStopsServed, "Stops served", "Paradas servidas", "Bediente Haltestellen",
     "Arrêts desservis"},
    {TextKey::reportPunctuality, "Punctuality", "Puntualidad", "Pünktlichkeit", "Ponctualité"},
    {TextKey::reportWithinOneMinute, "Within ±1 min", "Dentro de ±1 min", "Innerhalb ±1 min",
     "À ±1 min"},
    {TextKey::reportWithinThreeMinutes, "Within ±3 min", "Dentro de ±3 min", "Innerhalb ±3 min",
     "À ±3 min"},
    {TextKey::reportLargestDelay, "Largest delay: %1 min at %2", "Mayor retraso: %1 min en %2",
     "Größte Abweichung: %1 min an %2", "Plus grand retard : %1 min à %2"},
    {TextKey::reportStop, "Stop", "Parada", "Haltestelle", "Arrêt"},
    {TextKey::reportClock, "Time", "Hora", "Uhrzeit", "Heure"},
    {TextKey::reportDelayMinutes, "Delay (min)", "Retraso (min)", "Abweichung (min)",
     "Retard (min)"},
    {TextKey::reportSpeed, "Speed (km/h)", "Velocidad (km/h)", "Geschwindigkeit (km/h)",
     "Vitesse (km/h)"},
    {TextKey::reportPassengers, "Passengers", "Pasajeros", "Fahrgäste", "Passagers"},
    {TextKey::reportEvents, "Events", "Sucesos", "Ereignisse", "Événements"},
    {TextKey::reportEvent, "Event", "Suceso", "Ereignis", "Événement"},
    {TextKey::reportNoStops, "No stop reached yet.", "Aún no se ha llegado a ninguna parada.",
     "Noch keine Haltestelle erreicht.", "Aucun arrêt atteint pour l'instant."},
    {TextKey::eventStopReached, "Stop reached: %1", "Parada alcanzada: %1",
     "Haltestelle erreicht: %1", "Arrêt atteint : %1"},
    {TextKey::eventCollision, "Collision (%1): %2", "Colisión (%1): %2", "Kollision (%1): %2",
     "Collision (%1) : %2"},
    {TextKey::eventCameraFlash, "Speed camera: %1 km/h where %2 km/h is allowed",
     "Radar: %1 km/h donde se permiten %2 km/h", "Blitzer: %1 km/h bei erlaubten %2 km/h",
     "Radar : %1 km/h pour %2 km/h autorisés"},
    {TextKey::eventCommandSold, "Sold: %1", "Vendido: %1", "Verkauft: %1", "Vendu : %1"},
    {TextKey::eventPluginSilent, "Plugin silent", "El plugin no responde", "Plugin schweigt",
     "Le plugin se tait"},
    {TextKey::eventPluginBack, "Plugin back", "El plugin vuelve", "Plugin wieder da",
     "Le plugin est de retour"},
    {TextKey::eventResumed, "Kandrel restarted, recording goes on",
     "Kandrel se reinició, la grabación continúa",
     "Kandrel neu gestartet, Aufzeichnung läuft weiter",
     "Kandrel redémarré, l'enregistrement continue"},
    {TextKey::eventFinished, "Job finished", "Trabajo terminado", "Auftrag abgeschlossen",
     "Mission terminée"},
    {TextKey::eventEnded, "Kandrel ended; recording goes on at its next start",
     "Kandrel terminó; la grabación continúa en el próximo inicio",
     "Kandrel beendet; die Aufzeichnung geht beim nächsten Start weiter",
     "Kandrel terminé ; l'enregistrement reprend au prochain démarrage"},
    {TextKey::eventInterrupted,
     "Ended without a finish: Kandrel was stopped (killed, or the PC went off)",
     "Terminado sin finalizar: Kandrel se detuvo (cerrado a la fuerza o el PC se apagó)",
     "Ohne Abschluss beendet: Kandrel wurde gestoppt (abgebrochen, oder der PC ging aus)",
     "Terminé sans clôture : Kandrel a été arrêté (tué, ou le PC s'est éteint)"},
    // The logbook.
    {TextKey::reportLogbookLink, "All drives (logbook)", "Todos los viajes (libro de ruta)",
     "Alle Fahrten (Fahrtenbuch)", "Tous les trajets (carnet de bord)"},
    {TextKey::logbook, "Logbook", "Libro de ruta", "Fahrtenbuch", "Carnet de bord"},
    {TextKey::logbookDrives, "Drives", "Viajes", "Fahrten", "Trajets"},
    {TextKey::logbookPunctuality, "Punctuality over the drives (stops within ±3 min, %)",
     "Puntualidad por viaje (paradas dentro de ±3 min, %)",
     "Pünktlichkeit über die Fahrten (Haltestellen innerhalb ±3 min, %)",
     "Ponctualité par trajet (arrêts à ±3 min, %)"},
    {TextKey::logbookLines, "Lines", "Líneas", "Linien", "Lignes"},
    {TextKey::logbookMeanPunctuality, "Mean within ±3 min", "Media dentro de ±3 min",
     "Mittel innerhalb ±3 min", "Moyenne à ±3 min"},
    {TextKey::logbookBestDrive, "Best drive", "Mejor viaje", "Beste Fahrt", "Meilleur trajet"},
    {TextKey::logbookWorstDrive, "Worst drive", "Peor viaje", "Schlechteste Fahrt", "Pire trajet"},
    {TextKey::logbookLargestDelay, "Largest delay (min)", "Mayor retraso (min)",
     "Größte Abweichung (min)", "Plus grand retard (min)"},
    {TextKey::logbookCollisions, "Collisions", "Colisiones", "Kollisionen", "Collisions"},
    {TextKey::logbookCameraFlashes, "Camera flashes", "Fotos de radar", "Blitzer", "Flashs radar"},
    {TextKey::logbookTicketsSold, "Tickets sold", "Billetes vendidos", "Verkaufte Fahrscheine",
     "Billets vendus"},
    {TextKey::logbookNoDrives, "No drive recorded yet.", "Aún no hay ningún viaje grabado.",
     "Noch keine Fahrt aufgezeichnet.", "Aucun trajet enregistré pour l'instant."},
    {TextKey::logbookSpreadsheet, "The logbook for spreadsheets (CSV)",
     "El libro de ruta para hojas de cálculo (CSV)", "Das Fahrtenbuch für Tabellenprogramme (CSV)",
     "Le carnet de bord pour tableurs (CSV)"},
    {TextKey::exclusiveFullScreen,
     "OMSI 2 runs in exclusive full screen, where no other window can be shown. Use windowed mode "
     "or untick 'Disable fullscreen optimizations' for Omsi.exe.",
     "OMSI 2 se ejecuta en pantalla completa exclusiva, donde no se puede mostrar ninguna otra "
     "ventana. Usa el modo ventana o desmarca 'Deshabilitar optimizaciones de pantalla completa' "
     "para Omsi.exe.",
     "OMSI 2 läuft im exklusiven Vollbild, in dem kein anderes Fenster gezeigt werden kann. Nutze "
     "den Fenstermodus oder entferne den Haken bei 'Vollbildoptimierungen deaktivieren' für "
     "Omsi.exe.",
     "OMSI 2 s'exécute en plein écran exclusif, où aucune autre fenêtre ne peut s'afficher. "
     "Utilise "
     "le mode fenêtré ou décoche « Désactiver les optimisations du plein écran » pour Omsi.exe."},
    {TextKey::resetPosition, "Reset position", "Restablecer posición", "Position zurücksetzen",
     "Réinitialiser la position"},
}};

std::string_view tableText(TextKey key, LanguageChoice language) {
  const TextEntry& entry = kTextTable[static_cast<std::size_t>(key)];
  std::string_view text;
  switch (language) {
    case LanguageChoice::english:
      break;
    case LanguageChoice::spanish:
      text = entry.spanish;
      break;
    case LanguageChoice::german:
      text = entry.german;
      break;
    case LanguageChoice::french:
      text = entry.french;
      break;
  }
  return text.empty() ? entry.english : text;
}

}  // namespace kandrel
