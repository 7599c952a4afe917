// The page's side of the browser edition: the canvas, the keys and the
// sounds. Everything a test reads is on window.kestrel.
"use strict";

(function () {
    const params = new URLSearchParams(location.search);
    // A fixed clock (ms since midnight UTC) for tests and recorded games;
    // without it the real one.
    const fixedClock = params.has("clock") ? Number(params.get("clock")) : null;

    const canvas = document.getElementById("playfield");
    const context = canvas.getContext("2d");
    context.fillStyle = "#000";
    context.fillRect(0, 0, canvas.width, canvas.height);

    // Sound: the effects as they are, the music rendered when the site was
    // built (sounds.json), all through one gain and an analyser that tests read.
    const audio = new AudioContext();
    const output = audio.createGain();
    const analyser = audio.createAnalyser();
    output.connect(analyser);
    analyser.connect(audio.destination);
    // The browser keeps the sound suspended until the player's first key or click.
    const resume = () => { if (audio.state !== "running") audio.resume(); };
    addEventListener("keydown", resume, true);
    addEventListener("pointerdown", resume, true);

    const sounds = {};  // name as the game spells it (Gun.wav, 1.mid) -> {buffer, frames}
    async function load(name, file, frames) {
        const response = await fetch(file);
        if (!response.ok) throw new Error(file + ": " + response.status);
        const buffer = await audio.decodeAudioData(await response.arrayBuffer());
        sounds[name] = {buffer, frames: frames ?? buffer.length};
    }
    const ready = fetch("sounds.json").then(r => r.json()).then(list => Promise.all([
        ...Object.entries(list.effects).map(([name, file]) => load(name, file)),
        ...Object.entries(list.music).map(([name, piece]) => load(name, piece.file, piece.frames)),
    ]));

    // A sound started now; returns its source node (ended fires at its end).
    function play(name) {
        const source = audio.createBufferSource();
        source.buffer = sounds[name].buffer;
        source.connect(output);
        source.start();
        return source;
    }

    // The level now, as the root mean square of what the analyser holds.
    function level() {
        const samples = new Float32Array(analyser.fftSize);
        analyser.getFloatTimeDomainData(samples);
        let sum = 0;
        for (const s of samples) sum += s * s;
        return Math.sqrt(sum / samples.length);
    }

    const keys = [];  // the keys the page has had, for the tests
    addEventListener("keydown", event => keys.push(event.key));

    window.kestrel = {
        audio, canvas, sounds, ready, play, level, keys,
        clock: () => fixedClock ?? Date.now() % 86400000,
        loaded: false,
    };
    ready.then(() => { window.kestrel.loaded = true; },
               error => { window.kestrel.error = String(error); });
})();
