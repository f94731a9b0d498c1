#!/usr/bin/env python3
# Writes the term tables content/i18n/<Language>.json and languages.json from the table below.
# Columns follow the settings drop-down: Polish, English, German, Arabic, French, Spanish, Japan,
# Portugal, Russian, Turkish, Italian. Add a term as one row with all eleven texts, then run scripts/regen.
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated

LANGS = ["Polish", "English", "German", "Arabic", "French", "Spanish", "Japan", "Portugal", "Russian", "Turkish", "Italian"]
# The names each language shows itself by in the drop-down.
NATIVE = ["Polski", "English", "Deutsch", "العربية", "Français", "Español", "日本語", "Português", "Русский", "Türkçe", "Italiano"]

T = {
 # towns
 "CITY_NAME_NEWYORK": ["Nowy Jork", "New York", "New York", "نيويورك", "New York", "Nueva York", "ニューヨーク", "Nova Iorque", "Нью-Йорк", "New York", "New York"],
 "CITY_NAME_TOKYO": ["Tokio", "Tokyo", "Tokio", "طوكيو", "Tokyo", "Tokio", "東京", "Tóquio", "Токио", "Tokyo", "Tokyo"],
 "CITY_NAME_LONDON": ["Londyn", "London", "London", "لندن", "Londres", "Londres", "ロンドン", "Londres", "Лондон", "Londra", "Londra"],
 "CITY_NAME_ROME": ["Rzym", "Rome", "Rom", "روما", "Rome", "Roma", "ローマ", "Roma", "Рим", "Roma", "Roma"],
 "CITY_NAME_PARIS": ["Paryż", "Paris", "Paris", "باريس", "Paris", "París", "パリ", "Paris", "Париж", "Paris", "Parigi"],
 "CITY_NAME_MOSCOW": ["Moskwa", "Moscow", "Moskau", "موسكو", "Moscou", "Moscú", "モスクワ", "Moscovo", "Москва", "Moskova", "Mosca"],
 "CITY_NAME_SHANGHAI": ["Szanghaj", "Shanghai", "Shanghai", "شنغهاي", "Shanghai", "Shanghái", "上海", "Xangai", "Шанхай", "Şanghay", "Shanghai"],
 # side businesses and the daily gift
 "CAKE_SHOP_TITLE": ["Cukiernia", "Cake shop", "Konditorei", "محل الحلويات", "Pâtisserie", "Pastelería", "ケーキ屋", "Pastelaria", "Кондитерская", "Pastane", "Pasticceria"],
 "CAKE_SHOP_DESCRIPTION": ["Świeże klejnoty codziennie! Następna porcja za:", "Fresh gems every day! The next batch is ready in:", "Jeden Tag frische Edelsteine! Die nächste Ladung kommt in:", "جواهر طازجة كل يوم! الدفعة التالية بعد:", "Des gemmes fraîches chaque jour ! La prochaine fournée dans :", "¡Gemas frescas cada día! La próxima tanda estará en:", "毎日新しいジェム！次の分まで：", "Gemas frescas todos os dias! A próxima fornada fica pronta em:", "Свежие кристаллы каждый день! Следующая партия через:", "Her gün taze mücevher! Sonraki parti:", "Gemme fresche ogni giorno! La prossima infornata tra:"],
 "CAKE_SHOP_BUTTON": ["OK", "OK", "OK", "حسناً", "OK", "Vale", "OK", "OK", "ОК", "Tamam", "OK"],
 "COFFEE_TO_GO_TITLE": ["Kawa na wynos", "Coffee to go", "Kaffee to go", "قهوة سفري", "Café à emporter", "Café para llevar", "テイクアウトコーヒー", "Café para levar", "Кофе с собой", "Paket kahve", "Caffè da asporto"],
 "COFFEE_TO_GO_OFFER": ["Otwórz stoisko z kawą na wynos: codziennie daje monety i polubienia.", "Open a coffee-to-go stand: it pays coins and likes every day.", "Eröffne einen Kaffee-to-go-Stand: Er bringt jeden Tag Münzen und Likes.", "افتح كشك قهوة سفري: يمنحك عملات وإعجابات كل يوم.", "Ouvrez un stand de café à emporter : il rapporte des pièces et des j'aime chaque jour.", "Abre un puesto de café para llevar: da monedas y me gusta cada día.", "テイクアウトの屋台を開こう：毎日コインといいねがもらえます。", "Abra uma banca de café para levar: dá moedas e gostos todos os dias.", "Откройте киоск «Кофе с собой»: он каждый день приносит монеты и лайки.", "Bir paket kahve standı aç: her gün para ve beğeni kazandırır.", "Apri un chiosco di caffè da asporto: ogni giorno porta monete e like."],
 "COFFEE_TO_GO_RUNNING": ["Twoje stoisko działa. Następna nagroda za:", "Your stand is busy. The next prize is ready in:", "Dein Stand hat zu tun. Der nächste Gewinn kommt in:", "كشكك مشغول. الجائزة التالية بعد:", "Votre stand tourne. Le prochain gain dans :", "Tu puesto está en marcha. El próximo premio estará en:", "屋台は営業中。次の報酬まで：", "A sua banca está a trabalhar. O próximo prémio fica pronto em:", "Ваш киоск работает. Следующий приз через:", "Standın çalışıyor. Sonraki ödül:", "Il tuo chiosco è al lavoro. Il prossimo premio tra:"],
 "COFFEE_TO_GO_BUY": ["Kup", "Buy", "Kaufen", "شراء", "Acheter", "Comprar", "購入", "Comprar", "Купить", "Satın al", "Compra"],
 "COFFEE_TO_GO_OK": ["OK", "OK", "OK", "حسناً", "OK", "Vale", "OK", "OK", "ОК", "Tamam", "OK"],
 "DAILY_GIFT_TODAY": ["Dziś", "Today", "Heute", "اليوم", "Aujourd'hui", "Hoy", "今日", "Hoje", "Сегодня", "Bugün", "Oggi"],
 "DAILY_GIFT_DAY": ["Dzień ", "Day ", "Tag ", "اليوم ", "Jour ", "Día ", "日目 ", "Dia ", "День ", "Gün ", "Giorno "],
 "DAILY_GIFT_BIG": ["Wielki prezent!", "Big gift!", "Großes Geschenk!", "هدية كبيرة!", "Gros cadeau !", "¡Gran regalo!", "ビッグギフト！", "Grande presente!", "Большой подарок!", "Büyük hediye!", "Grande regalo!"],
 "DAILY_GIFT_NEXT": ["Następny prezent za", "Next gift in", "Nächstes Geschenk in", "الهدية التالية بعد", "Prochain cadeau dans", "Próximo regalo en", "次のギフトまで", "Próximo presente em", "Следующий подарок через", "Sonraki hediye", "Prossimo regalo tra"],
 "DAILY_GIFT_CLAIM": ["Odbierz", "Claim", "Abholen", "استلم", "Récupérer", "Recoger", "受け取る", "Receber", "Забрать", "Al", "Ritira"],
 # settings
 "SETTINGS_TITLE": ["Ustawienia", "Settings", "Einstellungen", "الإعدادات", "Paramètres", "Ajustes", "設定", "Definições", "Настройки", "Ayarlar", "Impostazioni"],
 "SETTINGS_MUSIC": ["Muzyka", "Music", "Musik", "الموسيقى", "Musique", "Música", "音楽", "Música", "Музыка", "Müzik", "Musica"],
 "SETTINGS_SOUNDS": ["Dźwięki", "Sounds", "Geräusche", "الأصوات", "Sons", "Sonidos", "効果音", "Sons", "Звуки", "Sesler", "Suoni"],
 "SETTINGS_NOTIFICATIONS": ["Powiadomienia", "Notifications", "Mitteilungen", "الإشعارات", "Notifications", "Notificaciones", "通知", "Notificações", "Уведомления", "Bildirimler", "Notifiche"],
 "SETTINGS_LANGUAGE": ["Język", "Language", "Sprache", "اللغة", "Langue", "Idioma", "言語", "Idioma", "Язык", "Dil", "Lingua"],
 "SETTINGS_DEBUG": ["Panel debugowania", "Debug panel", "Debug-Konsole", "لوحة التصحيح", "Console de débogage", "Panel de depuración", "デバッグ画面", "Painel de depuração", "Панель отладки", "Hata ayıklama", "Pannello di debug"],
 # café screens
 "TAP_TO_CONTINUE": ["Dotknij, aby kontynuować", "Tap to continue", "Tippen zum Fortfahren", "انقر للمتابعة", "Touchez pour continuer", "Toca para continuar", "タップして続ける", "Toque para continuar", "Коснитесь, чтобы продолжить", "Devam etmek için dokun", "Tocca per continuare"],
 "POPUP_HAPPY_HOURS": ["Szczęśliwe godziny", "Happy hours", "Happy Hour", "ساعات السعادة", "Happy hours", "Hora feliz", "ハッピーアワー", "Happy hour", "Счастливые часы", "Mutlu saatler", "Happy hour"],
 "POPUP_BOOST": ["Przyspieszenie", "Boost", "Boost", "تعزيز", "Boost", "Impulso", "ブースト", "Impulso", "Ускорение", "Güçlendirme", "Potenziamento"],
 "POPUP_DAILY_REWARD": ["Nagroda dnia", "Daily reward", "Tagesbelohnung", "المكافأة اليومية", "Récompense du jour", "Premio diario", "デイリー報酬", "Prémio diário", "Ежедневная награда", "Günlük ödül", "Premio giornaliero"],
 "IDLE_WELCOME_BACK": ["Witaj z powrotem!", "Welcome back!", "Willkommen zurück!", "مرحبًا بعودتك!", "Bon retour !", "¡Bienvenido de nuevo!", "おかえりなさい！", "Bem-vindo de volta!", "С возвращением!", "Tekrar hoş geldin!", "Bentornato!"],
 "IDLE_EARNED": ["Pod twoją nieobecność kawiarnia zarobiła", "While you were away your café earned", "Während du weg warst, hat dein Café verdient", "أثناء غيابك ربح مقهاك", "Pendant votre absence, votre café a gagné", "Mientras no estabas, tu cafetería ganó", "留守の間にカフェが稼いだ金額", "Enquanto estava fora, o seu café ganhou", "Пока вас не было, кафе заработало", "Sen yokken kafen kazandı", "Mentre eri via il tuo caffè ha guadagnato"],
 "CLAIM": ["Odbierz", "Claim", "Abholen", "استلام", "Récupérer", "Recoger", "受け取る", "Receber", "Забрать", "Al", "Ritira"],
 "POPUP_MANAGERS": ["Menedżerowie", "Managers", "Manager", "المديرون", "Gérants", "Gerentes", "マネージャー", "Gerentes", "Менеджеры", "Yöneticiler", "Manager"],
 "POPUP_MENU": ["Menu", "Menu", "Menü", "القائمة", "Menu", "Menú", "メニュー", "Menu", "Меню", "Menü", "Menu"],
 "NO_FUNDS_TITLE": ["Za mało!", "Not enough!", "Nicht genug!", "غير كافٍ!", "Pas assez !", "¡No alcanza!", "足りません！", "Não chega!", "Недостаточно!", "Yetersiz!", "Non basta!"],
 "POPUP_PRESTIGE": ["Prestiż", "Prestige", "Prestige", "المكانة", "Prestige", "Prestigio", "プレステージ", "Prestígio", "Престиж", "Prestij", "Prestigio"],
 "POPUP_SHOP": ["Sklep", "Shop", "Shop", "المتجر", "Boutique", "Tienda", "ショップ", "Loja", "Магазин", "Mağaza", "Negozio"],
 "POPUP_TIP": ["Napiwek", "Tip", "Trinkgeld", "بقشيش", "Pourboire", "Propina", "チップ", "Gorjeta", "Чаевые", "Bahşiş", "Mancia"],
 "WELCOME_TITLE": ["Witaj w mieście", "Welcome to", "Willkommen in", "مرحبًا بك في", "Bienvenue à", "Bienvenido a", "ようこそ", "Bem-vindo a", "Добро пожаловать в", "Hoş geldin:", "Benvenuto a"],
 "WELCOME_BODY": ["Miło cię widzieć!\nDotknij, aby zacząć.", "Good to see you!\nTap to begin.", "Schön, dich zu sehen!\nTippe, um zu beginnen.", "سعداء برؤيتك!\nانقر للبدء.", "Ravi de vous voir !\nTouchez pour commencer.", "¡Qué bueno verte!\nToca para empezar.", "また会えてうれしいです！\nタップして始めよう。", "Que bom vê-lo!\nToque para começar.", "Рады вас видеть!\nКоснитесь, чтобы начать.", "Seni görmek güzel!\nBaşlamak için dokun.", "Che bello vederti!\nTocca per iniziare."],
 "POPUP_VIP": ["Gość VIP", "VIP guest", "VIP-Gast", "ضيف مميز", "Client VIP", "Invitado VIP", "VIPのお客様", "Cliente VIP", "VIP-гость", "VIP misafir", "Ospite VIP"],
 "POPUP_QUICK_OFFER": ["Szybka oferta", "Quick offer", "Blitzangebot", "عرض سريع", "Offre éclair", "Oferta rápida", "タイムセール", "Oferta rápida", "Быстрое предложение", "Hızlı teklif", "Offerta lampo"],
 "POPUP_TOWN": ["Miasto", "Town", "Stadt", "المدينة", "Ville", "Ciudad", "街", "Cidade", "Город", "Şehir", "Città"],
 "POPUP_REWARD": ["Nagroda", "Reward", "Belohnung", "مكافأة", "Récompense", "Recompensa", "報酬", "Recompensa", "Награда", "Ödül", "Ricompensa"],
 "POPUP_ACHIEVEMENTS": ["Osiągnięcia", "Achievements", "Erfolge", "الإنجازات", "Succès", "Logros", "実績", "Conquistas", "Достижения", "Başarılar", "Obiettivi"],
 "POPUP_RATE": ["Oceń nas", "Rate us", "Bewerte uns", "قيّمنا", "Notez-nous", "Valóranos", "評価する", "Avalie-nos", "Оцените нас", "Bizi değerlendir", "Valutaci"],
 "RATE_BODY": ["Podoba ci się kawiarnia? Oceń nas kilkoma gwiazdkami!", "Enjoying your café? Tell us with a few stars!", "Gefällt dir dein Café? Sag es uns mit ein paar Sternen!", "هل يعجبك مقهاك؟ أخبرنا ببضع نجوم!", "Votre café vous plaît ? Dites-le-nous en quelques étoiles !", "¿Te gusta tu cafetería? ¡Dínoslo con unas estrellas!", "カフェは楽しんでいますか？星で教えてください！", "Está a gostar do seu café? Diga-nos com umas estrelas!", "Нравится ваше кафе? Оцените нас звёздами!", "Kafeni sevdin mi? Birkaç yıldızla bize söyle!", "Ti piace il tuo caffè? Diccelo con qualche stella!"],
 "RATE_NOW": ["Oceń", "Rate", "Bewerten", "قيّم", "Noter", "Valorar", "評価する", "Avaliar", "Оценить", "Değerlendir", "Valuta"],
 "RATE_LATER": ["Później", "Later", "Später", "لاحقًا", "Plus tard", "Más tarde", "あとで", "Mais tarde", "Позже", "Sonra", "Più tardi"],
 "POPUP_PATH_OF_FAME": ["Ścieżka sławy", "Path of fame", "Pfad des Ruhms", "طريق الشهرة", "Chemin de la gloire", "Camino de la fama", "名声への道", "Caminho da fama", "Путь славы", "Şöhret yolu", "Sentiero della fama"],
 "POPUP_EXCHANGE": ["Kantor", "Exchange", "Wechselstube", "الصرافة", "Bureau de change", "Casa de cambio", "両替所", "Câmbio", "Обмен", "Döviz bürosu", "Cambio"],
 "POPUP_COFFEE_TO_GO": ["Kawa na wynos", "Coffee to go", "Kaffee zum Mitnehmen", "قهوة سفري", "Café à emporter", "Café para llevar", "テイクアウトコーヒー", "Café para levar", "Кофе с собой", "Al-götür kahve", "Caffè da asporto"],
 "POPUP_CAKE_SHOP": ["Cukiernia", "Cake shop", "Konditorei", "محل الحلويات", "Pâtisserie", "Pastelería", "ケーキ屋", "Pastelaria", "Кондитерская", "Pastane", "Pasticceria"],
 "UPGRADE_SEAT": ["Miejsce", "Seat", "Sitzplatz", "مقعد", "Place", "Asiento", "席", "Lugar", "Место", "Koltuk", "Posto"],
 "UPGRADE_WAITRESS": ["Kelnerka", "Waitress", "Kellnerin", "نادلة", "Serveuse", "Camarera", "ウェイトレス", "Empregada", "Официантка", "Garson", "Cameriera"],
 "UPGRADE_CUPS": ["Filiżanki", "Cups", "Tassen", "الأكواب", "Tasses", "Tazas", "カップ", "Chávenas", "Чашки", "Fincanlar", "Tazzine"],
 "UPGRADE_POT": ["Dzbanek", "Pot", "Kanne", "الإبريق", "Cafetière", "Cafetera", "ポット", "Cafeteira", "Кофейник", "Cezve", "Caffettiera"],
 "UPGRADE_MAX": ["MAKS", "MAX", "MAX", "الأقصى", "MAX", "MÁX", "最大", "MÁX", "МАКС", "MAKS", "MAX"],
 "FLOATER_BOOST": ["Przyspieszenie!", "Boost!", "Boost!", "تعزيز!", "Boost !", "¡Impulso!", "ブースト！", "Impulso!", "Ускорение!", "Güçlendirme!", "Potenziamento!"],
 "FLOATER_UPGRADE": ["Ulepszenie!", "Upgrade!", "Verbessert!", "ترقية!", "Amélioration !", "¡Mejora!", "アップグレード！", "Melhoria!", "Улучшение!", "Yükseltme!", "Miglioramento!"],
 "SPLASH_TITLE": ["Kawiarnia", "Café", "Café", "المقهى", "Café", "Café", "カフェ", "Café", "Кафе", "Kafe", "Caffè"],
 "SPLASH_TAGLINE": ["miasto filiżanek", "a town of cups", "eine Stadt der Tassen", "مدينة الأكواب", "une ville de tasses", "una ciudad de tazas", "カップの街", "uma cidade de chávenas", "город чашек", "fincanlar şehri", "una città di tazzine"],
 # menu, welcome, no-funds, shop and map screens
 "MENU_PROFIT": ["Zysk", "Profit", "Gewinn", "الربح", "Bénéfice", "Beneficio", "利益", "Lucro", "Прибыль", "Kâr", "Profitto"],
 "MENU_STARS": ["Gwiazdki", "Stars", "Sterne", "النجوم", "Étoiles", "Estrellas", "スター", "Estrelas", "Звёзды", "Yıldızlar", "Stelle"],
 "MENU_HAPPY_HOURS": ["Szczęśliwe godziny", "Happy hours", "Happy Hour", "ساعات السعادة", "Happy hours", "Hora feliz", "ハッピーアワー", "Happy hour", "Счастливые часы", "Mutlu saatler", "Happy hour"],
 "MENU_DAILY_GIFT": ["Prezent dnia", "Daily gift", "Tagesgeschenk", "الهدية اليومية", "Cadeau du jour", "Regalo diario", "デイリーギフト", "Presente diário", "Ежедневный подарок", "Günlük hediye", "Regalo del giorno"],
 "WELCOME_GREETING": ["Cześć, jestem [manager]! Ta kawiarnia jest teraz twoja: podawaj kawę, zbieraj monety i zrób z niej najlepszą w mieście.",
                      "Hi, I'm [manager]! This café is yours to run now: serve coffee, collect the coins and make it the best in town.",
                      "Hallo, ich bin [manager]! Dieses Café gehört jetzt dir: Serviere Kaffee, sammle die Münzen und mach es zum besten der Stadt.",
                      "مرحبًا، أنا [manager]! هذا المقهى أصبح لك الآن: قدّم القهوة واجمع العملات واجعله الأفضل في المدينة.",
                      "Bonjour, je suis [manager] ! Ce café est à vous : servez du café, ramassez les pièces et faites-en le meilleur de la ville.",
                      "¡Hola, soy [manager]! Esta cafetería ahora es tuya: sirve café, recoge las monedas y conviértela en la mejor de la ciudad.",
                      "こんにちは、[manager]です！このカフェはあなたのものです。コーヒーを出して、コインを集めて、街一番のお店にしましょう。",
                      "Olá, sou [manager]! Este café agora é seu: sirva café, recolha as moedas e faça dele o melhor da cidade.",
                      "Привет, я [manager]! Теперь это кафе ваше: подавайте кофе, собирайте монеты и сделайте его лучшим в городе.",
                      "Merhaba, ben [manager]! Bu kafe artık senin: kahve servis et, jetonları topla ve onu şehrin en iyisi yap.",
                      "Ciao, sono [manager]! Questo caffè ora è tuo: servi il caffè, raccogli le monete e rendilo il migliore della città."],
 "WELCOME_BUTTON": ["Zaczynamy!", "Let's go!", "Los geht's!", "هيا بنا!", "C'est parti !", "¡Vamos!", "さあ、始めよう！", "Vamos lá!", "Поехали!", "Hadi başlayalım!", "Andiamo!"],
 "WELCOME_HELP_LINK": ["Jak grać", "How to play", "So wird gespielt", "طريقة اللعب", "Comment jouer", "Cómo jugar", "遊び方", "Como jogar", "Как играть", "Nasıl oynanır", "Come si gioca"],
 "NO_FUNDS_MESSAGE": ["Potrzebujesz więcej: [res].", "You need more [res] for this.", "Dafür brauchst du mehr [res].", "تحتاج إلى المزيد من [res] لهذا.", "Il vous faut plus de [res] pour cela.", "Necesitas más [res] para esto.", "これには[res]がもっと必要です。", "Precisa de mais [res] para isto.", "Для этого нужно больше: [res].", "Bunun için daha fazla [res] gerekiyor.", "Ti servono più [res] per questo."],
 "NO_FUNDS_MISSING": ["Brakuje:", "Missing:", "Es fehlen:", "الناقص:", "Il manque :", "Faltan:", "不足：", "Faltam:", "Не хватает:", "Eksik:", "Mancano:"],
 "NO_FUNDS_SHOP": ["Sklep", "Shop", "Shop", "المتجر", "Boutique", "Tienda", "ショップ", "Loja", "Магазин", "Mağaza", "Negozio"],
 "SHOP_TITLE": ["Sklep", "Shop", "Shop", "المتجر", "Boutique", "Tienda", "ショップ", "Loja", "Магазин", "Mağaza", "Negozio"],
 "SHOP_SECTION_COINS": ["Monety za klejnoty", "Coins for gems", "Münzen für Edelsteine", "عملات مقابل الجواهر", "Des pièces contre des gemmes", "Monedas por gemas", "ジェムでコイン", "Moedas por gemas", "Монеты за самоцветы", "Elmasa jeton", "Monete per gemme"],
 "SHOP_SECTION_GEMS": ["Klejnoty za monety", "Gems for coins", "Edelsteine für Münzen", "جواهر مقابل العملات", "Des gemmes contre des pièces", "Gemas por monedas", "コインでジェム", "Gemas por moedas", "Самоцветы за монеты", "Jetona elmas", "Gemme per monete"],
 "MAP_TITLE": ["Wybierz miasto", "Choose a town", "Wähle eine Stadt", "اختر مدينة", "Choisissez une ville", "Elige una ciudad", "街を選ぼう", "Escolha uma cidade", "Выберите город", "Bir şehir seç", "Scegli una città"],
 "MAP_TOWNS": ["Twoje kawiarnie", "Your cafés", "Deine Cafés", "مقاهيك", "Vos cafés", "Tus cafeterías", "あなたのカフェ", "Os seus cafés", "Ваши кафе", "Kafelerin", "I tuoi caffè"],
 # shown by code
 "LEVEL_SHORT": ["poz.", "lvl", "Stf.", "مستوى", "niv.", "niv.", "Lv", "nív.", "ур.", "sv.", "liv."],
 "PER_MINUTE": ["/min", "/min", "/Min.", "/دقيقة", "/min", "/min", "/分", "/min", "/мин", "/dk", "/min"],
 "SHOP_GEMS": ["klejnotów", "Gems", "Edelsteine", "جواهر", "gemmes", "gemas", "ジェム", "gemas", "кристаллов", "mücevher", "gemme"],
 "SHOP_MONEY": ["monet", "Money", "Münzen", "عملات", "pièces", "monedas", "コイン", "moedas", "монет", "para", "monete"],
 "SHOP_FREE": ["ZA DARMO", "FREE", "GRATIS", "مجانًا", "GRATUIT", "GRATIS", "無料", "GRÁTIS", "БЕСПЛАТНО", "ÜCRETSİZ", "GRATIS"],
 "SHOP_COINS_SMALL": ["Garść monet", "Handful of coins", "Handvoll Münzen", "حفنة عملات", "Poignée de pièces", "Puñado de monedas", "コインひとつかみ", "Mão-cheia de moedas", "Горсть монет", "Bir avuç para", "Manciata di monete"],
 "SHOP_COINS_MEDIUM": ["Worek monet", "Bag of coins", "Beutel Münzen", "كيس عملات", "Sac de pièces", "Bolsa de monedas", "コインの袋", "Saco de moedas", "Мешок монет", "Kese dolusu para", "Sacco di monete"],
 "SHOP_COINS_BIG": ["Skrzynia monet", "Chest of coins", "Truhe voller Münzen", "صندوق عملات", "Coffre de pièces", "Cofre de monedas", "コインの宝箱", "Baú de moedas", "Сундук монет", "Para sandığı", "Forziere di monete"],
 "SHOP_GEMS_SMALL": ["Szczypta klejnotów", "Pinch of gems", "Prise Edelsteine", "قليل من الجواهر", "Pincée de gemmes", "Pizca de gemas", "ジェムひとつまみ", "Pitada de gemas", "Щепотка кристаллов", "Bir tutam mücevher", "Pizzico di gemme"],
 "SHOP_GEMS_MEDIUM": ["Sakiewka klejnotów", "Pouch of gems", "Säckchen Edelsteine", "صرة جواهر", "Bourse de gemmes", "Saquito de gemas", "ジェムの小袋", "Bolsinha de gemas", "Мешочек кристаллов", "Kese dolusu mücevher", "Borsellino di gemme"],
 "SHOP_GEMS_BIG": ["Skrzynka klejnotów", "Crate of gems", "Kiste Edelsteine", "صندوق جواهر", "Caisse de gemmes", "Caja de gemas", "ジェムの木箱", "Caixa de gemas", "Ящик кристаллов", "Sandık dolusu mücevher", "Cassa di gemme"],
 "COMING_SOON": ["Już wkrótce!", "Coming soon!", "Demnächst!", "قريبًا!", "Bientôt disponible !", "¡Próximamente!", "近日公開！", "Em breve!", "Скоро!", "Çok yakında!", "Prossimamente!"],
 # each town's own welcome, with its manager's name in brackets
 "WELCOME_GREETING_ROME": ["Ciao, jestem [manager]! Espresso w Rzymie to sztuka: podawaj je szybko, a miasto cię pokocha.", "Ciao, I'm [manager]! In Rome espresso is an art: serve it quickly and the city will love you.", "Ciao, ich bin [manager]! In Rom ist Espresso Kunst: serviere ihn schnell, und die Stadt wird dich lieben.", "تشاو، أنا [manager]! الإسبريسو في روما فن: قدّمه بسرعة وستحبك المدينة.", "Ciao, je suis [manager] ! À Rome, l'espresso est un art : servez-le vite et la ville vous adorera.", "Ciao, soy [manager]. En Roma el espresso es un arte: sírvelo rápido y la ciudad te querrá.", "チャオ、[manager]です！ローマのエスプレッソは芸術。手早く出せば街の人気者です。", "Ciao, sou a [manager]! Em Roma o expresso é uma arte: sirva-o depressa e a cidade vai adorá-lo.", "Чао, я [manager]! В Риме эспрессо — искусство: подавайте быстро, и город вас полюбит.", "Ciao, ben [manager]! Roma'da espresso bir sanattır: hızlı servis et, şehir sana bayılsın.", "Ciao, sono [manager]! A Roma l'espresso è un'arte: servilo in fretta e la città ti amerà."],
 "WELCOME_GREETING_PARIS": ["Bonjour, jestem [manager]! Paryżanie kochają kawę przy stoliku: zadbaj, by żaden nie stał pusty.", "Bonjour, I'm [manager]! Parisians love a coffee at a little table: keep every one of them busy.", "Bonjour, ich bin [manager]! Pariser lieben ihren Kaffee am Tischchen: lass keinen Tisch leer stehen.", "بونجور، أنا [manager]! يحب الباريسيون القهوة على طاولة صغيرة: لا تترك أي طاولة فارغة.", "Bonjour, je suis [manager] ! Les Parisiens adorent le café en terrasse : qu'aucune table ne reste vide.", "Bonjour, soy [manager]. A los parisinos les encanta el café en una mesita: que ninguna quede vacía.", "ボンジュール、[manager]です！パリの人は小さなテーブルでのコーヒーが大好き。席を空けないでね。", "Bonjour, sou a [manager]! Os parisienses adoram café numa mesinha: não deixe nenhuma vazia.", "Бонжур, я [manager]! Парижане обожают кофе за столиком: пусть ни один не пустует.", "Bonjour, ben [manager]! Parisliler küçük masada kahveye bayılır: hiçbir masayı boş bırakma.", "Bonjour, sono [manager]! I parigini adorano il caffè al tavolino: non lasciarne nessuno vuoto."],
 "WELCOME_GREETING_LONDON": ["Dzień dobry, jestem [manager]! W Londynie nawet herbaciarze wpadają na kawę, gdy pada.", "Good day, I'm [manager]! In London even tea lovers pop in for a coffee when it rains.", "Guten Tag, ich bin [manager]! In London kommen bei Regen sogar Teetrinker auf einen Kaffee vorbei.", "طاب يومك، أنا [manager]! في لندن يأتي حتى محبو الشاي لشرب القهوة حين تمطر.", "Bonjour, je suis [manager] ! À Londres, même les amateurs de thé passent prendre un café quand il pleut.", "Buenos días, soy [manager]. En Londres hasta los amantes del té vienen a por café cuando llueve.", "こんにちは、[manager]です！ロンドンでは雨の日、紅茶好きもコーヒーを飲みに来ます。", "Bom dia, sou a [manager]! Em Londres até os amantes de chá aparecem para um café quando chove.", "Добрый день, я [manager]! В Лондоне в дождь даже любители чая заходят на кофе.", "İyi günler, ben [manager]! Londra'da yağmur yağınca çaycılar bile kahveye uğrar.", "Buongiorno, sono [manager]! A Londra, quando piove, perfino chi ama il tè passa per un caffè."],
 "WELCOME_GREETING_NEWYORK": ["Hej, jestem [manager]! Nowy Jork nigdy nie śpi, więc kawa musi płynąć bez przerwy.", "Hey, I'm [manager]! New York never sleeps, so the coffee has to keep flowing.", "Hey, ich bin [manager]! New York schläft nie, also muss der Kaffee immer fließen.", "مرحبًا، أنا [manager]! نيويورك لا تنام أبدًا، لذا يجب أن تتدفق القهوة بلا توقف.", "Salut, je suis [manager] ! New York ne dort jamais, alors le café doit couler sans arrêt.", "Hola, soy [manager]. Nueva York nunca duerme, así que el café no puede parar.", "やあ、[manager]だよ！ニューヨークは眠らない街。コーヒーを絶やさないで。", "Olá, sou a [manager]! Nova Iorque nunca dorme, por isso o café tem de correr sem parar.", "Привет, я [manager]! Нью-Йорк никогда не спит, так что кофе должен литься рекой.", "Selam, ben [manager]! New York hiç uyumaz, kahve de hiç durmamalı.", "Ciao, sono [manager]! New York non dorme mai, quindi il caffè deve scorrere senza sosta."],
 "WELCOME_GREETING_TOKYO": ["Konnichiwa, jestem [manager]! W Tokio liczy się precyzja: każda filiżanka idealna i na czas.", "Konnichiwa, I'm [manager]! Tokyo loves precision: every cup perfect, every cup on time.", "Konnichiwa, ich bin [manager]! Tokio liebt Genauigkeit: jede Tasse perfekt und pünktlich.", "كونيتشيوا، أنا [manager]! طوكيو تحب الدقة: كل فنجان مثالي وفي وقته.", "Konnichiwa, je suis [manager] ! Tokyo aime la précision : chaque tasse parfaite et à l'heure.", "Konnichiwa, soy [manager]. Tokio ama la precisión: cada taza perfecta y a tiempo.", "こんにちは、[manager]です！東京は正確さが大事。一杯一杯を完璧に、時間通りに。", "Konnichiwa, sou a [manager]! Tóquio adora precisão: cada chávena perfeita e a horas.", "Конничива, я [manager]! Токио любит точность: каждая чашка идеальна и вовремя.", "Konnichiwa, ben [manager]! Tokyo titizliği sever: her fincan kusursuz ve zamanında.", "Konnichiwa, sono [manager]! Tokyo ama la precisione: ogni tazza perfetta e puntuale."],
 "WELCOME_GREETING_MOSCOW": ["Privet, jestem [manager]! Moskiewska zima jest długa, a gorąca kawa rozgrzewa całe miasto.", "Privet, I'm [manager]! Moscow winters are long, and a hot coffee warms the whole city.", "Privet, ich bin [manager]! Moskauer Winter sind lang, und heißer Kaffee wärmt die ganze Stadt.", "بريفيت، أنا [manager]! شتاء موسكو طويل، والقهوة الساخنة تدفئ المدينة كلها.", "Privet, je suis [manager] ! Les hivers de Moscou sont longs, un café chaud réchauffe toute la ville.", "Privet, soy [manager]. Los inviernos de Moscú son largos y un café caliente abriga a toda la ciudad.", "プリヴェート、[manager]です！モスクワの冬は長い。熱いコーヒーで街を温めて。", "Privet, sou a [manager]! Os invernos de Moscovo são longos e um café quente aquece a cidade inteira.", "Привет, я [manager]! Московская зима долгая, а горячий кофе согревает весь город.", "Privet, ben [manager]! Moskova'nın kışı uzundur, sıcak bir kahve bütün şehri ısıtır.", "Privet, sono [manager]! Gli inverni di Mosca sono lunghi e un caffè caldo scalda tutta la città."],
 "WELCOME_GREETING_SHANGHAI": ["Nǐ hǎo, jestem [manager]! Szanghaj żyje szybko: nowe stoliki zapełniają się w mgnieniu oka.", "Nǐ hǎo, I'm [manager]! Shanghai moves fast: new tables fill up in the blink of an eye.", "Nǐ hǎo, ich bin [manager]! Shanghai ist schnell: neue Tische sind im Nu besetzt.", "ني هاو، أنا [manager]! شنغهاي سريعة: تمتلئ الطاولات الجديدة في لمح البصر.", "Nǐ hǎo, je suis [manager] ! Shanghai va vite : les nouvelles tables se remplissent en un clin d'œil.", "Nǐ hǎo, soy [manager]. Shanghái va deprisa: las mesas nuevas se llenan en un abrir y cerrar de ojos.", "ニーハオ、[manager]です！上海は速い。新しい席もあっという間に埋まります。", "Nǐ hǎo, sou a [manager]! Xangai é rápida: as mesas novas enchem num piscar de olhos.", "Нихао, я [manager]! Шанхай живёт быстро: новые столики заполняются в мгновение ока.", "Nǐ hǎo, ben [manager]! Şanghay hızlıdır: yeni masalar göz açıp kapayıncaya dolar.", "Nǐ hǎo, sono [manager]! Shanghai corre veloce: i tavoli nuovi si riempiono in un batter d'occhio."],
 # engine gallery
 "GALLERY_TITLE": ["Galeria silnika", "Engine gallery", "Engine-Galerie", "معرض المحرك", "Galerie du moteur", "Galería del motor", "エンジンギャラリー", "Galeria do motor", "Галерея движка", "Motor galerisi", "Galleria del motore"],
 "GALLERY_ANIMATOR": ["Animator", "Animator", "Animator", "المحرّك الحركي", "Animateur", "Animador", "アニメーター", "Animador", "Аниматор", "Animatör", "Animatore"],
 "GALLERY_CLIPS": ["Klipy i przejścia", "Clips and tweens", "Clips und Übergänge", "مقاطع وانتقالات", "Clips et transitions", "Clips e interpolaciones", "クリップとトゥイーン", "Clipes e transições", "Клипы и переходы", "Klipler ve geçişler", "Clip e transizioni"],
 "GALLERY_PARTICLES": ["Cząsteczki", "Particles", "Partikel", "الجسيمات", "Particules", "Partículas", "パーティクル", "Partículas", "Частицы", "Parçacıklar", "Particelle"],
 "GALLERY_TRAIL": ["Smuga na ścieżce", "Trail on a path", "Spur auf einem Pfad", "أثر على مسار", "Traînée sur un chemin", "Estela en un camino", "パス上の軌跡", "Rasto num caminho", "След на пути", "Yol üzerinde iz", "Scia su un percorso"],
 "GALLERY_AUDIO": ["Dźwięk", "Audio", "Audio", "الصوت", "Audio", "Audio", "オーディオ", "Áudio", "Звук", "Ses", "Audio"],
 "GALLERY_LANGUAGE": ["Język: polski", "Language: English", "Sprache: Deutsch", "اللغة: العربية", "Langue : français", "Idioma: español", "言語：日本語", "Idioma: português", "Язык: русский", "Dil: Türkçe", "Lingua: italiano"],
 "GALLERY_GREETING": ["Witamy w kawiarni!", "Welcome to the café!", "Willkommen im Café!", "مرحبًا بك في المقهى!", "Bienvenue au café !", "¡Bienvenido a la cafetería!", "カフェへようこそ！", "Bem-vindo ao café!", "Добро пожаловать в кафе!", "Kafeye hoş geldin!", "Benvenuto al caffè!"],
}

for row in T.values():
    assert len(row) == len(LANGS), row
for i, lang in enumerate(LANGS):
    terms = {k: v[i] for k, v in T.items()}
    terms["LANGUAGE_NAME"] = NATIVE[i]
    generated.write_json(f"i18n/{lang}.json", {"terms": terms}, indent=2, ensure_ascii=False)
generated.write_json("i18n/languages.json", {"languages": LANGS, "default": "English"}, indent=None, ensure_ascii=False)
