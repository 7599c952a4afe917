// The page's side of the browser edition: the view over the game, which runs
// in WebAssembly (kestrel-mazes-core.js, the application core). The game
// decides; the page shows what it is told (kestrel.ui, kestrel.sound) and
// hands it the player's input. Everything a test reads is on window.kestrel.
"use strict";

(function () {
    const params = new URLSearchParams(location.search);
    // A fixed clock (ms since midnight UTC) for tests and recorded games;
    // without it the real one.
    const fixedClock = params.has("clock") ? Number(params.get("clock")) : -1;

    // The game's names, in the order of its own tables (src/app/names.h).
    const WINDOWS = ["Form1", "form2", "gover", "exiter", "exiter1", "aboutbox1", "rules"];
    const BUTTONS = [[], ["Button1", "Button2"], ["Button1", "Button2"], ["BitBtn1", "yes"],
                     ["BitBtn1", "yes"], ["Button1"], ["Button1"]];
    const TIMER_MS = [1, 30, 1000];
    const KEYS = {ArrowUp: 0, ArrowDown: 1, ArrowLeft: 2, ArrowRight: 3, " ": 4, F1: 5, F2: 6,
                  Escape: 7, Enter: 8, Tab: 9, n: 10, N: 10, y: 11, Y: 11};
    const SHIFT = 1, CTRL = 2, ALT = 4, KEYPAD = 8;

    const canvas = document.getElementById("playfield");
    const context = canvas.getContext("2d");
    context.fillStyle = "#000";
    context.fillRect(0, 0, canvas.width, canvas.height);
    const heroCanvas = document.getElementById("hero");
    const panels = [...document.querySelectorAll("#statusbar > span")];
    const panelTexts = panels.map(panel => panel.appendChild(document.createElement("span")));

    // --- Sound --------------------------------------------------------------
    // The effects as they are, the music rendered when the site was built
    // (sounds.json), all through one gain and an analyser that tests read.
    // The game starts knowing only the list; the sounds are decoded, and the
    // audio context made (which opens the output and holds the page for a
    // moment), once the labyrinth is on the screen (loadSounds).
    let audio = null, output = null, analyser = null;
    // The browser keeps the sound suspended until the player's first key or click.
    const resume = () => { if (audio && audio.state !== "running") audio.resume(); };
    addEventListener("keydown", resume, true);
    addEventListener("pointerdown", resume, true);

    // By file name (Gun.wav, 1.mid) -> {file, buffer, seconds}; an effect's
    // length is known once it is decoded.
    const sounds = {};
    const soundsReady = fetch("sounds.json").then(r => r.json()).then(list => {
        for (const [name, file] of Object.entries(list.effects))
            sounds[name] = {file, buffer: null, seconds: Infinity};
        // A piece ends where the game's loop sees it end; the file goes on
        // with what rings after it.
        for (const [name, p] of Object.entries(list.music))
            sounds[name] = {file: p.file, buffer: null, frames: p.frames, seconds: p.frames / list.rate};
    });

    // A player holds one sound and a position in it, as the game's media
    // players do: play goes on from the position, stop keeps it, rewind
    // goes back to the start. A sound not yet decoded keeps its player
    // waiting at its position, playing as far as the game can tell, and
    // starts when it is there; one that did not load stays silent.
    const waitingPlayers = new Set();
    class Player {
        constructor() { this.sound = null; this.offset = 0; this.source = null; this.startedAt = 0; }
        open(file) {
            this.halt();
            this.sound = sounds[file.replace(/^snd\\/, "")] || null;
            this.offset = 0;
            return this.sound ? 1 : 0;
        }
        position() {  // seconds
            if (!this.source) return this.offset;
            return Math.min(this.sound.seconds, this.offset + audio.currentTime - this.startedAt);
        }
        playing() { return waitingPlayers.has(this) || (this.source !== null && this.position() < this.sound.seconds); }
        play() {
            if (!this.sound) return;
            if (this.position() >= this.sound.seconds) this.offset = 0;
            this.halt();
            if (!this.sound.buffer) {
                if (!this.sound.failed) waitingPlayers.add(this);
                return;
            }
            const source = audio.createBufferSource();
            source.buffer = this.sound.buffer;
            source.connect(output);
            source.start(0, this.offset);
            this.source = source;
            this.startedAt = audio.currentTime;
        }
        halt() {
            waitingPlayers.delete(this);
            if (!this.source) return;
            this.offset = this.position();
            this.source.stop();
            this.source = null;
        }
        rewind() { this.halt(); this.offset = 0; }
    }
    const players = {};
    const player = name => (players[name] ??= new Player());

    // The audio context, then the effects, then the pieces one at a time,
    // one a player waits for first.
    async function loadSounds() {
        audio = new AudioContext();
        output = audio.createGain();
        analyser = audio.createAnalyser();
        output.connect(analyser);
        analyser.connect(audio.destination);
        window.kestrel.audio = audio;
        const decode = async sound => {
            try {
                const response = await fetch(sound.file);
                if (!response.ok) throw new Error(sound.file + ": " + response.status);
                sound.buffer = await audio.decodeAudioData(await response.arrayBuffer());
                if (!sound.frames) sound.seconds = sound.buffer.duration;
            } catch (error) {
                sound.failed = true;
                window.kestrel.soundError = String(error);
            }
            for (const p of [...waitingPlayers]) if (p.sound === sound) sound.failed ? p.halt() : p.play();
        };
        const all = Object.values(sounds);
        await Promise.all(all.filter(s => !s.frames).map(decode));
        const waitedFor = s => [...waitingPlayers].some(p => p.sound === s);
        for (const piece of all.filter(s => s.frames).sort((a, b) => waitedFor(b) - waitedFor(a)))
            await decode(piece);
    }

    const sound = {
        // The game's command to a player; whether it holds / plays a sound
        // where it asks.
        command(name, op, file) {
            const p = player(name);
            switch (op) {
                case "open": return p.open(file);
                case "open?": return p.sound ? 1 : 0;
                case "play":  // an effect starts over; the music goes on
                    if (name !== "music" && !p.playing()) p.offset = 0;
                    p.play(); return 1;
                case "playing": return p.playing() ? 1 : 0;
                case "stop": case "pause": p.halt(); return 1;
                case "resume": if (p.sound && p.position() < p.sound.seconds) p.play(); return 1;
                case "rewind": p.rewind(); return 1;
            }
            return 0;
        },
        // How far the music has played, 1 at its end.
        musicAt() {
            const p = player("music");
            return p.sound ? p.position() / p.sound.seconds : 0;
        },
        level() {
            if (!analyser) return 0;
            const samples = new Float32Array(analyser.fftSize);
            analyser.getFloatTimeDomainData(samples);
            let sum = 0;
            for (const s of samples) sum += s * s;
            return Math.sqrt(sum / samples.length);
        },
        play(file) { const p = new Player(); p.open(file); p.play(); return p; },
    };

    // --- The windows --------------------------------------------------------
    // Built from the game's layout table (km_layout) once the core runs:
    // every secondary window with its controls, and the main window's menu
    // bar; the main window's client area is in the page itself.
    const windows = [document.getElementById("Form1")];
    const onTop = [false];  // by window: whether it stays on top of the others
    const KIND = {label: 0, staticText: 1, pushButton: 2, noButton: 3, yesButton: 4, picture: 5,
                  transparentPicture: 6, stretchedPicture: 7, etchedFrame: 8, raisedFrame: 9,
                  sunkenBox: 10, statusBar: 11};
    const FRAME_TOOL = 2;
    // The faces the windows ask for, each with the faces that stand in
    // where the browser lacks it (index.html's @font-face rules). Only
    // outline faces: the bitmap MS Sans Serif and Fixedsys draw as nothing.
    const FACES = ['"Microsoft Sans Serif", Tahoma, sans-serif', "Tahoma, sans-serif",
                   '"Fixedsys Excelsior", Cousine, monospace', '"Times New Roman", Tinos, serif',
                   '"Comic Sans MS", "Comic Neue", cursive'];
    const KEY_NAMES = ["Up", "Down", "Left", "Right", "Space", "F1", "F2", "Esc", "Enter", "Tab", "N", "Y"];
    const rgb = c => `rgb(${c[0]}, ${c[1]}, ${c[2]})`;
    const cssFont = f => `${f.bold ? "bold " : ""}${f.pixels}px ${FACES[f.face]}`;

    // A caption with its access letter underlined ("&&" is an ampersand).
    function captionNodes(element, caption) {
        for (let i = 0; i < caption.length; ++i) {
            if (caption[i] === "&" && i + 1 < caption.length) {
                ++i;
                if (caption[i] !== "&") {
                    const u = document.createElement("u");
                    u.textContent = caption[i];
                    element.append(u);
                    continue;
                }
            }
            element.append(caption[i]);
        }
        return element;
    }

    // A picture's pixels on a canvas of its own size; transparent: its
    // bottom-left pixel's colour left out. The canvas is filled once the
    // labyrinth is on the screen, or as a window first shows if that is
    // sooner (fillPictures).
    const unfilled = [];
    function pictureCanvas(picture, transparent) {
        const canvas = document.createElement("canvas");
        unfilled.push(() => fillPicture(canvas, picture, transparent));
        return canvas;
    }
    function fillPictures() {
        for (const fill of unfilled.splice(0)) fill();
    }
    function fillPicture(canvas, picture, transparent) {
        const width = core._km_picture_width(picture), height = core._km_picture_height(picture);
        canvas.width = width;
        canvas.height = height;
        if (!width || !height) return;
        const at = core._km_picture(picture);
        const rgba = new Uint8ClampedArray(core.HEAPU8.subarray(at, at + width * height * 4));
        if (transparent) {
            const k = (height - 1) * width * 4;
            const key = [rgba[k], rgba[k + 1], rgba[k + 2]];
            for (let i = 0; i < rgba.length; i += 4)
                if (rgba[i] === key[0] && rgba[i + 1] === key[1] && rgba[i + 2] === key[2]) rgba[i + 3] = 0;
        }
        canvas.getContext("2d").putImageData(new ImageData(rgba, width, height), 0, 0);
    }

    // A stock button's glyph, drawn from its strokes (the layout table's)
    // at GLYPH_DETAIL pixels a unit, so that it stays smooth when scaled.
    const GLYPH_SIZE = 16, GLYPH_DETAIL = 4;
    function glyphCanvas(strokes) {
        const canvas = document.createElement("canvas");
        canvas.className = "glyph";
        canvas.width = canvas.height = GLYPH_SIZE * GLYPH_DETAIL;
        const g = canvas.getContext("2d");
        g.scale(GLYPH_DETAIL, GLYPH_DETAIL);
        for (const stroke of strokes) {
            g.strokeStyle = rgb(stroke.colour);
            g.lineWidth = stroke.width;
            g.lineCap = stroke.round ? "round" : "square";
            g.lineJoin = stroke.round ? "round" : "bevel";
            g.beginPath();
            const [[x0, y0], [x1, y1]] = stroke.points;
            if (stroke.ellipse) {
                g.ellipse((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, 0, 0, 2 * Math.PI);
            } else {
                stroke.points.forEach(([x, y], i) => i ? g.lineTo(x, y) : g.moveTo(x, y));
            }
            g.stroke();
        }
        return canvas;
    }

    function control(c, index, window) {
        let element;
        switch (c.kind) {
            case KIND.pushButton: case KIND.noButton: case KIND.yesButton: {
                element = document.createElement("button");
                if (c.glyph.length) element.append(glyphCanvas(c.glyph));
                element.append(captionNodes(document.createElement("span"), c.text));
                element.disabled = !c.enabled;
                element.classList.toggle("default", c.isDefault);
                const button = BUTTONS[index].indexOf(c.name);
                // As a mouse gives a button the focus, and then presses it.
                element.addEventListener("pointerdown", () => input(() => core._km_focus(index, button)));
                element.addEventListener("click", () => input(() => core._km_press(index, button)));
                break;
            }
            case KIND.picture: case KIND.transparentPicture: case KIND.stretchedPicture:
                element = pictureCanvas(c.picture, c.kind === KIND.transparentPicture);
                if (c.kind !== KIND.stretchedPicture) {
                    // At its own size, in its box.
                    const inner = element;
                    element = document.createElement("div");
                    element.append(inner);
                    element.style.overflow = "hidden";
                }
                break;
            case KIND.etchedFrame: case KIND.raisedFrame: case KIND.sunkenBox:
                element = document.createElement("div");
                element.className = ["etched", "raised", "sunken"][c.kind - KIND.etchedFrame];
                break;
            default:  // the texts
                element = document.createElement("div");
                element.className = "text";
                element.textContent = c.text;
                if (c.kind === KIND.label) {
                    const background = c.background || window.background;
                    element.style.background = background ? rgb(background) : "var(--face)";
                }
                if (c.textColour) element.style.color = rgb(c.textColour);
        }
        element.classList.add("control");
        element.dataset.name = c.name;
        if (c.hint) element.title = c.hint;
        element.style.font = cssFont(c.font);
        const [left, top, width, height] = c.box;
        Object.assign(element.style, {left: left + "px", top: top + "px", width: width + "px", height: height + "px"});
        return element;
    }

    function buildWindow(w, index) {
        const element = document.createElement("div");
        element.className = "window";
        element.id = w.name;
        element.hidden = true;
        const title = document.createElement("div");
        title.className = "title";
        if (w.frame === FRAME_TOOL) title.classList.add("tool");
        const caption = document.createElement("span");
        caption.textContent = w.caption;
        title.append(caption);
        if (w.frame === FRAME_TOOL) {
            const close = document.createElement("button");
            close.className = "close";
            close.textContent = "x";
            close.addEventListener("click", () => input(() => core._km_close(index)));
            title.append(close);
        }
        const client = document.createElement("div");
        client.className = "client";
        client.style.width = w.client[0] + "px";
        client.style.height = w.client[1] + "px";
        if (w.background) client.style.background = rgb(w.background);
        if (w.text) client.style.color = rgb(w.text);
        w.controls.forEach(c => client.append(control(c, index, w)));
        element.append(title, client);
        return element;
    }

    // A caption's access letter, lower case ("&Game": "g"); none: "".
    function accessLetter(caption) {
        const at = caption.replace(/&&/g, "").indexOf("&");
        return at < 0 ? "" : caption.replace(/&&/g, "")[at + 1].toLowerCase();
    }

    // The main window's menu bar: a menu opens on a click or its access
    // letter with Alt, and closes when an item is chosen, the click lands
    // elsewhere or Escape is pressed. In an open menu the arrows move
    // along the items and across the menus, Enter or an item's access
    // letter chooses; the game sees none of those keys.
    function buildMenuBar(menus) {
        const bar = document.getElementById("menubar");
        const closeMenus = () => bar.querySelectorAll(".menu").forEach(m => {
            m.classList.remove("open");
            m.querySelectorAll(".item.active").forEach(i => i.classList.remove("active"));
        });
        const openMenu = () => bar.querySelector(".menu.open");
        const rows = menu => [...menu.querySelectorAll(".item")];
        function open(menu) {
            closeMenus();
            menu.classList.add("open");
            rows(menu)[0].classList.add("active");
        }
        function moveActive(menu, step) {
            const all = rows(menu), at = all.findIndex(i => i.classList.contains("active"));
            all.forEach(i => i.classList.remove("active"));
            all[(at + step + all.length) % all.length].classList.add("active");
        }
        function choose(row) {
            closeMenus();
            input(() => core._km_command(Number(row.dataset.command)));
        }
        addEventListener("keydown", event => {
            const menu = openMenu();
            const takesInput = input(() => {});  // nothing blocks the player's input
            const mainHasKeys = takesInput && core._km_keyboard_window() === 0 &&
                                !windows[0].classList.contains("disabled");
            if (!mainHasKeys) {
                if (menu) closeMenus();
                return;
            }
            const letter = event.key.length === 1 ? event.key.toLowerCase() : "";
            const all = [...bar.querySelectorAll(".menu")];
            if (!menu) {
                const target = event.altKey && !event.ctrlKey && letter &&
                               all.find(m => m.dataset.letter === letter);
                if (!target) return;
                open(target);
            } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
                moveActive(menu, event.key === "ArrowDown" ? 1 : -1);
            } else if (event.key === "ArrowLeft" || event.key === "ArrowRight") {
                const at = all.indexOf(menu);
                open(all[(at + (event.key === "ArrowRight" ? 1 : -1) + all.length) % all.length]);
            } else if (event.key === "Enter") {
                choose(menu.querySelector(".item.active"));
            } else if (event.key === "Escape") {
                closeMenus();
            } else {
                const row = letter && rows(menu).find(i => i.dataset.letter === letter);
                if (row) choose(row);
                else if (event.altKey && letter && all.find(m => m.dataset.letter === letter))
                    open(all.find(m => m.dataset.letter === letter));
            }
            event.preventDefault();
            event.stopImmediatePropagation();
        }, true);
        for (const menu of menus) {
            const element = document.createElement("div");
            element.className = "menu";
            element.dataset.name = menu.name;
            element.dataset.letter = accessLetter(menu.caption);
            const caption = captionNodes(document.createElement("span"), menu.caption);
            caption.className = "caption";
            caption.addEventListener("click", event => {
                event.stopPropagation();
                const open = !element.classList.contains("open");
                closeMenus();
                if (open && !box && !windows[0].classList.contains("disabled")) element.classList.add("open");
            });
            const items = document.createElement("div");
            items.className = "items";
            for (const item of menu.items) {
                if (item.command === null) {
                    const separator = document.createElement("hr");
                    separator.dataset.name = item.name;
                    items.append(separator);
                    continue;
                }
                const row = document.createElement("div");
                row.className = "item";
                row.dataset.name = item.name;
                row.dataset.command = item.command;
                row.dataset.letter = accessLetter(item.caption);
                if (item.checkable) row.classList.add("checkable");
                const check = document.createElement("span");
                check.className = "check";
                const shortcut = document.createElement("span");
                shortcut.className = "shortcut";
                shortcut.textContent = item.shortcut === null ? "" : KEY_NAMES[item.shortcut];
                row.append(check, captionNodes(document.createElement("span"), item.caption), shortcut);
                row.addEventListener("click", event => {
                    event.stopPropagation();
                    choose(row);
                });
                items.append(row);
            }
            element.append(caption, items);
            bar.append(element);
        }
        addEventListener("pointerdown", event => { if (!bar.contains(event.target)) closeMenus(); });
    }

    // The status bar's panels side by side at the table's widths, the last
    // taking the rest of the bar; each one's sunken frame leaves two pixels
    // above it and to its right, as the desktop's does.
    function placePanels(table) {
        const bar = table.windows[0].controls.find(c => c.kind === KIND.statusBar).box;
        let left = 0;
        table.panels.forEach((panel, i) => {
            const width = panel.width || bar[2] - left;
            Object.assign(panels[i].style, {left: `${left}px`, width: `${width - 2}px`,
                                            textAlign: panel.centre ? "center" : "left"});
            left += width;
        });
    }

    function buildWindows() {
        const table = JSON.parse(core.UTF8ToString(core._km_layout()));
        const screen = document.getElementById("screen");
        table.windows.forEach((w, index) => {
            if (index === 0) return;
            windows[index] = buildWindow(w, index);
            onTop[index] = w.staysOnTop;
            screen.insertBefore(windows[index], document.getElementById("box"));
        });
        buildMenuBar(table.menus);
        // A click on a window gives it the keyboard; the main window takes
        // none while it is disabled.
        windows.forEach((w, index) => w.addEventListener("pointerdown", () => {
            if (index > 0 || !w.classList.contains("disabled")) input(() => core._km_activate(index));
        }));
        // The main window's close box asks the game, which answers with its question.
        windows[0].querySelector(".title .close").addEventListener("click", () => input(() => core._km_close(0)));
        document.getElementById("statusbar").style.font = cssFont(table.statusFont);
        placePanels(table);
        window.kestrel.layout = table;
    }
    let core = null;  // the game's exports once it runs
    let box = null;   // the message box up, if any
    let ended = false;
    const timers = [null, null, null];
    const shownOrder = [];  // the windows up, the one in front last

    function front() {
        if (box) return box;
        return shownOrder.length ? shownOrder[shownOrder.length - 1] : 0;
    }

    const ui = {
        showWindow(index, shown) {
            if (shown) fillPictures();
            if (shown && index > 0 && windows[index].hidden) {
                // Over the middle of the main window.
                const main = windows[0], w = windows[index];
                w.hidden = false;
                w.style.left = Math.max(0, main.offsetLeft + (main.offsetWidth - w.offsetWidth) / 2) + "px";
                w.style.top = Math.max(0, main.offsetTop + (main.offsetHeight - w.offsetHeight) / 2) + "px";
            }
            windows[index].hidden = !shown;
            const at = shownOrder.indexOf(index);
            if (at >= 0) shownOrder.splice(at, 1);
            if (shown) shownOrder.push(index);
            // Those that stay on top lie over every other, as on the desktop.
            shownOrder.forEach((w, i) => { windows[w].style.zIndex = (onTop[w] ? 30 : 10) + i; });
        },
        mainWindowForward() { ui.showWindow(0, true); },
        setMainEnabled(enabled) { windows[0].classList.toggle("disabled", !enabled); },
        focusButton(index, button) {
            windows[index].querySelectorAll("button.control").forEach(b => b.classList.toggle("focused", b.dataset.name === BUTTONS[index][button]));
        },
        setPanel(index, text) { panelTexts[index].textContent = text; },
        // The playfield's pixels changed in the rectangle (x, y, w, h): only
        // those are copied, a tile at a time as a labyrinth is laid out.
        playfield(bytes, width, height, x, y, w, h) {
            if (w <= 0 || h <= 0) return;
            const changed = new Uint8ClampedArray(w * h * 4);
            for (let row = 0; row < h; ++row) {
                const from = ((y + row) * width + x) * 4;
                changed.set(bytes.subarray(from, from + w * 4), row * w * 4);
            }
            context.putImageData(new ImageData(changed, w, h), x, y);
        },
        hero(left, top, visible) {
            heroCanvas.style.left = left + "px";
            heroCanvas.style.top = top + "px";
            heroCanvas.hidden = !visible;
        },
        setChecked(command, checked) {
            const item = document.querySelector(`[data-command="${command}"]`);
            if (item) item.classList.toggle("checked", !!checked);
        },
        setTimer(index, enabled) {
            clearInterval(timers[index]);
            // Each tick given to the game is counted (kestrel.ticks), for tests.
            const tick = () => run(() => { ++window.kestrel.ticks[index]; core._km_tick(index); });
            timers[index] = enabled ? setInterval(tick, TIMER_MS[index]) : null;
        },
        box(error, text) {
            box = document.getElementById("box");
            box.querySelector("p").textContent = text;
            box.classList.toggle("error", !!error);
            box.hidden = false;
        },
        boxOpen() { return box ? 1 : 0; },
        end() {
            ended = true;
            timers.forEach((t, i) => ui.setTimer(i, false));
            Object.values(players).forEach(p => p.halt());
            windows.forEach(w => { w.hidden = true; });
            document.getElementById("ended").hidden = false;
        },
    };

    function closeBox() {
        if (!box) return;
        box.hidden = true;
        box = null;
    }

    // The game's blocking waits (the death pause) take no input, as the
    // desktop's do not: the page sets blocked meanwhile. The timers run on
    // under a message box; the player's input goes to the box alone, which
    // is modal as on the desktop. Both say whether the game took it.
    function run(act) {
        if (!core || ended || window.kestrel.blocked) return false;
        act();
        return true;
    }
    function input(act) {
        return !box && run(act);
    }

    addEventListener("keydown", event => {
        const key = KEYS[event.key];
        if (key === undefined) return;
        event.preventDefault();
        if (box) {
            if (key === KEYS.Enter || key === KEYS.Escape || key === KEYS[" "]) closeBox();
            return;
        }
        const mods = (event.shiftKey ? SHIFT : 0) | (event.ctrlKey ? CTRL : 0) |
                     (event.altKey ? ALT : 0) | (event.location === 3 ? KEYPAD : 0);
        input(() => core._km_key(key, mods));
    });
    document.getElementById("box").querySelector("button").addEventListener("click", closeBox);
    document.getElementById("client").addEventListener("pointerdown", event => {
        const r = event.currentTarget.getBoundingClientRect();
        const scale = r.width / event.currentTarget.offsetWidth;
        input(() => core._km_click(Math.floor((event.clientX - r.left) / scale), Math.floor((event.clientY - r.top) / scale)));
    });

    // --- Gamepads and the touch screen ---------------------------------------
    // The game's own mapping decides what each press is (km_pad_*, km_touch);
    // here the browser's gamepads are read each frame while one is there,
    // and the repeats of a held direction are asked for when due. A pad's
    // press waits while the game is blocked or a message box is up, and is
    // handed on after.
    const controls = (() => {
        // The game blocked, or a message box up: the game takes its input
        // later (input() refuses it meanwhile).
        const waiting = () => window.kestrel.blocked || box !== null;
        let repeatTimer = null;
        function repeatLater() {
            clearTimeout(repeatTimer);
            repeatTimer = null;
            if (!core || ended) return;
            if (waiting()) {
                repeatTimer = setTimeout(repeatLater, 16);
                return;
            }
            const ms = core._km_controls_next();
            if (ms >= 0) repeatTimer = setTimeout(() => { input(() => core._km_controls_repeat()); repeatLater(); }, ms);
        }

        // Standard mapping only: the one whose buttons mean the same on every pad.
        const seen = new Map();  // pad index -> {buttons, axes} as last handed on
        let frame = null;
        const standardPads = () => [...(navigator.getGamepads ? navigator.getGamepads() : [])]
            .filter(p => p && p.connected !== false && p.mapping === "standard");
        function poll() {
            frame = null;
            const pads = standardPads();
            const present = new Set(pads.map(p => p.index));
            for (const [index] of seen)
                if (!present.has(index) && input(() => core._km_pad_removed(index))) seen.delete(index);
            for (const pad of pads) {
                if (!seen.has(pad.index)) seen.set(pad.index, {buttons: [], axes: []});
                const last = seen.get(pad.index);
                pad.buttons.forEach((b, i) => {
                    const down = typeof b === "object" ? b.pressed : b >= 0.5;
                    if (down === !!last.buttons[i] || !input(() => core._km_pad_button(pad.index, i, down ? 1 : 0)))
                        return;
                    last.buttons[i] = down;
                    // Where the browser counts a pad's press as the player's, the sound may start.
                    if (down) resume();
                });
                pad.axes.forEach((value, i) => {
                    if (value !== (last.axes[i] ?? 0) && input(() => core._km_pad_axis(pad.index, i, value)))
                        last.axes[i] = value;
                });
            }
            repeatLater();
            if (pads.length || seen.size) frame = requestAnimationFrame(poll);
        }
        const watchPads = () => { if (frame === null) frame = requestAnimationFrame(poll); };
        addEventListener("gamepadconnected", watchPads);
        addEventListener("gamepaddisconnected", watchPads);

        // On a touch screen, and only there: four directions and fire beside
        // the main window (below it on a screen taller than wide), outside
        // every window, scaled with the page.
        const pad = document.getElementById("touchpad");
        const coarse = matchMedia("(any-pointer: coarse)");
        const touchScreen = () => coarse.matches || navigator.maxTouchPoints > 0;
        let touchSeen = false;
        function showTouch() {
            const shown = touchSeen || touchScreen();
            if (pad.hidden === !shown) return;
            pad.hidden = !shown;
            fit();
        }
        coarse.addEventListener("change", showTouch);
        addEventListener("pointerdown", event => {
            if (event.pointerType === "touch" && !touchSeen) {
                touchSeen = true;
                showTouch();
            }
        }, true);
        for (const control of pad.querySelectorAll("button")) {
            const button = Number(control.dataset.button);
            let pointer = null;
            // A release that comes while the game waits is handed on after,
            // or the direction would go on repeating.
            let pending = null;
            const letGo = () => {
                clearTimeout(pending);
                pending = null;
                if (input(() => core._km_touch(button, 0))) repeatLater();
                else if (core && !ended) pending = setTimeout(letGo, 16);
            };
            const release = () => {
                if (pointer === null) return;
                pointer = null;
                control.classList.remove("held");
                letGo();
            };
            control.addEventListener("pointerdown", event => {
                event.preventDefault();
                if (pointer !== null || waiting()) return;
                if (pending !== null) letGo();
                if (!input(() => core._km_touch(button, 1))) return;
                pointer = event.pointerId;
                control.setPointerCapture?.(event.pointerId);
                control.classList.add("held");
                repeatLater();
            });
            control.addEventListener("pointerup", release);
            control.addEventListener("pointercancel", release);
            control.addEventListener("lostpointercapture", release);
            control.addEventListener("contextmenu", event => event.preventDefault());
        }
        // The extent of what the page shows, the controls with the main window.
        function around(main, width, height) {
            if (pad.hidden) return [width, height];
            const below = innerHeight > innerWidth;
            pad.classList.toggle("below", below);
            const gap = main.offsetLeft;
            pad.style.left = (below ? main.offsetLeft : main.offsetLeft + main.offsetWidth + gap) + "px";
            pad.style.top = (below ? main.offsetTop + main.offsetHeight + gap : main.offsetTop) + "px";
            return [Math.max(width, pad.offsetLeft + pad.offsetWidth + gap),
                    Math.max(height, pad.offsetTop + pad.offsetHeight + gap)];
        }
        return {showTouch, watchPads, around};
    })();

    // The page fits the browser window by whole factors, so that every
    // pixel stays crisp.
    const screen = document.getElementById("screen");
    function fit() {
        const main = windows[0];
        const [width, height] = controls.around(main, main.offsetLeft * 2 + main.offsetWidth, main.offsetTop * 2 + main.offsetHeight);
        const scale = Math.max(1, Math.floor(Math.min(innerWidth / width, innerHeight / height)));
        screen.style.transform = `scale(${scale})`;
        window.kestrel.scale = scale;
    }
    addEventListener("resize", fit);

    // --- First paint --------------------------------------------------------
    // Settled after the frame that first shows the labyrinth (the paint that
    // follows the first drawing of the playfield), and marked for the
    // benchmark (bench/web).
    const firstPaint = new Promise(resolve => {
        const drawPlayfield = ui.playfield;
        ui.playfield = (...args) => {
            ui.playfield = drawPlayfield;
            drawPlayfield(...args);
            requestAnimationFrame(() => setTimeout(resolve));
        };
    });
    firstPaint.then(() => performance.mark("km-first-playfield"));

    // --- Start --------------------------------------------------------------
    const coreReady = new Promise((resolve, reject) => {
        window.Module = {onRuntimeInitialized: () => resolve(window.Module), onAbort: reject};
        const script = document.createElement("script");
        script.src = "kestrel-mazes-core.js";
        script.onerror = () => reject(new Error("kestrel-mazes-core.js did not load"));
        document.body.appendChild(script);
    });

    window.kestrel = {
        audio, canvas, sounds, players, sound, ui, cssFont, keys: [],
        level: () => sound.level(),
        play: file => sound.play(file),
        clock: () => fixedClock >= 0 ? fixedClock : Date.now() % 86400000,
        dump: () => core ? core.UTF8ToString(core._km_dump()) : "",
        // A main window's command by its number (src/app/names.h), as its
        // menu item gives it.
        command: n => input(() => core._km_command(n)),
        front, blocked: false, loaded: false, soundsLoaded: false, ticks: [0, 0, 0],
    };
    addEventListener("keydown", event => window.kestrel.keys.push(event.key));
    controls.showTouch();
    fit();

    Promise.all([soundsReady, coreReady]).then(([, module]) => {
        core = module;
        const hero = core.HEAPU8.subarray(core._km_hero(), core._km_hero() + 16 * 16 * 4);
        heroCanvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(hero), 16, 16), 0, 0);
        buildWindows();
        window.kestrel.loaded = true;
        core._km_start(fixedClock);
        controls.watchPads();
        // The check marks show the switches as the game starts with them.
        document.querySelectorAll("#menubar .item.checkable").forEach(item =>
            ui.setChecked(Number(item.dataset.command), core._km_checked(Number(item.dataset.command))));
    }).catch(error => { window.kestrel.error = String(error); });
    firstPaint.then(fillPictures);
    firstPaint.then(loadSounds).then(() => { window.kestrel.soundsLoaded = true; })
        .catch(error => { window.kestrel.error = String(error); });
})();
