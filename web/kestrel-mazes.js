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

    // --- Sound --------------------------------------------------------------
    // The effects as they are, the music rendered when the site was built
    // (sounds.json), all through one gain and an analyser that tests read.
    const audio = new AudioContext();
    const output = audio.createGain();
    const analyser = audio.createAnalyser();
    output.connect(analyser);
    analyser.connect(audio.destination);
    // The browser keeps the sound suspended until the player's first key or click.
    const resume = () => { if (audio.state !== "running") audio.resume(); };
    addEventListener("keydown", resume, true);
    addEventListener("pointerdown", resume, true);

    const sounds = {};  // by file name (Gun.wav, 1.mid) -> {buffer, seconds}
    let rate = 44100;
    async function load(name, file, frames) {
        const response = await fetch(file);
        if (!response.ok) throw new Error(file + ": " + response.status);
        const buffer = await audio.decodeAudioData(await response.arrayBuffer());
        // A piece ends where the game's loop sees it end; the file goes on
        // with what rings after it.
        sounds[name] = {buffer, frames, seconds: frames ? frames / rate : buffer.duration};
    }
    const soundsReady = fetch("sounds.json").then(r => r.json()).then(list => {
        rate = list.rate;
        return Promise.all([
            ...Object.entries(list.effects).map(([name, file]) => load(name, file)),
            ...Object.entries(list.music).map(([name, p]) => load(name, p.file, p.frames)),
        ]);
    });

    // A player holds one sound and a position in it, as the game's media
    // players do: play goes on from the position, stop keeps it, rewind
    // goes back to the start.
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
        playing() { return this.source !== null && this.position() < this.sound.seconds; }
        play() {
            if (!this.sound) return;
            if (this.position() >= this.sound.seconds) this.offset = 0;
            this.halt();
            const source = audio.createBufferSource();
            source.buffer = this.sound.buffer;
            source.connect(output);
            source.start(0, this.offset);
            this.source = source;
            this.startedAt = audio.currentTime;
        }
        halt() {
            if (!this.source) return;
            this.offset = this.position();
            this.source.stop();
            this.source = null;
        }
        rewind() { this.halt(); this.offset = 0; }
    }
    const players = {};
    const player = name => (players[name] ??= new Player());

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
            const samples = new Float32Array(analyser.fftSize);
            analyser.getFloatTimeDomainData(samples);
            let sum = 0;
            for (const s of samples) sum += s * s;
            return Math.sqrt(sum / samples.length);
        },
        play(file) { const p = new Player(); p.open(file); p.play(); return p; },
    };

    // --- The windows --------------------------------------------------------
    const windows = WINDOWS.map(name => document.getElementById(name));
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
            windows[index].hidden = !shown;
            const at = shownOrder.indexOf(index);
            if (at >= 0) shownOrder.splice(at, 1);
            if (shown) shownOrder.push(index);
            shownOrder.forEach((w, i) => { windows[w].style.zIndex = 10 + i; });
        },
        mainWindowForward() { ui.showWindow(0, true); },
        setMainEnabled(enabled) { windows[0].classList.toggle("disabled", !enabled); },
        focusButton(index, button) {
            windows[index].querySelectorAll(".buttons button").forEach((b, i) => b.classList.toggle("focused", i === button));
        },
        setPanel(index, text) { panels[index].textContent = text; },
        playfield(bytes, width, height, x, y, w, h) {
            if (w <= 0 || h <= 0) return;
            const image = new ImageData(new Uint8ClampedArray(bytes), width, height);
            context.putImageData(image, 0, 0, x, y, w, h);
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
            timers[index] = enabled ? setInterval(() => input(() => core._km_tick(index)), TIMER_MS[index]) : null;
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
    // desktop's do not: the page sets blocked meanwhile.
    function input(act) {
        if (core && !ended && !window.kestrel.blocked) act();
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
    windows.forEach((w, index) => {
        w.querySelectorAll(".buttons button").forEach((b, i) => b.addEventListener("click", () => input(() => core._km_press(index, i))));
        const close = w.querySelector(".close");
        if (close) close.addEventListener("click", () => input(() => core._km_close(index)));
    });
    document.getElementById("client").addEventListener("pointerdown", event => {
        const r = event.currentTarget.getBoundingClientRect();
        const scale = r.width / event.currentTarget.offsetWidth;
        input(() => core._km_click(Math.floor((event.clientX - r.left) / scale), Math.floor((event.clientY - r.top) / scale)));
    });

    // The page fits the browser window by whole factors, so that every
    // pixel stays crisp.
    const screen = document.getElementById("screen");
    function fit() {
        const main = windows[0];
        const width = main.offsetLeft * 2 + main.offsetWidth, height = main.offsetTop * 2 + main.offsetHeight;
        const scale = Math.max(1, Math.floor(Math.min(innerWidth / width, innerHeight / height)));
        screen.style.transform = `scale(${scale})`;
        window.kestrel.scale = scale;
    }
    addEventListener("resize", fit);

    // --- Start --------------------------------------------------------------
    const coreReady = new Promise((resolve, reject) => {
        window.Module = {onRuntimeInitialized: () => resolve(window.Module), onAbort: reject};
        const script = document.createElement("script");
        script.src = "kestrel-mazes-core.js";
        script.onerror = () => reject(new Error("kestrel-mazes-core.js did not load"));
        document.body.appendChild(script);
    });

    window.kestrel = {
        audio, canvas, sounds, players, sound, ui, keys: [],
        level: () => sound.level(),
        play: file => sound.play(file),
        clock: () => fixedClock >= 0 ? fixedClock : Date.now() % 86400000,
        dump: () => core ? core.UTF8ToString(core._km_dump()) : "",
        // A main window's command by its number (src/app/names.h), as its
        // menu item gives it.
        command: n => input(() => core._km_command(n)),
        front, blocked: false, loaded: false,
    };
    addEventListener("keydown", event => window.kestrel.keys.push(event.key));
    fit();

    Promise.all([soundsReady, coreReady]).then(([, module]) => {
        core = module;
        const hero = core.HEAPU8.subarray(core._km_hero(), core._km_hero() + 16 * 16 * 4);
        heroCanvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(hero), 16, 16), 0, 0);
        window.kestrel.loaded = true;
        core._km_start(fixedClock);
    }).catch(error => { window.kestrel.error = String(error); });
})();
