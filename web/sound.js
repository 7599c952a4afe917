// The sounds: the effects as they are, the music rendered when the site was
// built (sounds.json), all through one gain and an analyser that tests
// read. The effects' bytes are fetched with the game's code (know), so that
// they are there before the first death; the audio context is made (which
// opens the output and holds the page for a moment) and the sounds decoded
// once the labyrinth is on the screen (load), the pieces last.

/**
 * A sound by its file name (Gun.wav, 1.mid): its file in the site, its
 * decoded samples once there, its length (an effect's known once decoded;
 * a piece's where the game's loop sees it end, the file going on with what
 * rings after it).
 * @typedef {{file: string, buffer: AudioBuffer | null, seconds: number,
 *            frames?: number, failed?: boolean,
 *            bytes?: Promise<ArrayBuffer>}} Sound
 */

/** @type {AudioContext | null} */
let audio = null;
/** @type {GainNode | null} */
let output = null;
/** @type {AnalyserNode | null} */
let analyser = null;

/** @type {Object<string, Sound>} */
export const sounds = {};
/** @type {Object<string, Player>} */
export const players = {};
/** @type {{error: string | null}} */
export const status = {error: null};

/** The audio context once made; null before. */
export const context = () => audio;

// The browser keeps the sound suspended until the player's gesture: each
// key, click or tap may start it.
export function resume() {
    if (audio && audio.state !== "running") audio.resume();
}

// The events browsers take as the player's gesture for audio, at the window
// before anything else sees them: a key, a click, the end of a tap
// (Chromium does not count a pointerdown).
export function listenForGestures() {
    for (const type of ["keydown", "click", "pointerup", "touchend"])
        addEventListener(type, resume, {capture: true, passive: true});
}

/**
 * A sound file's bytes.
 * @param {string} file
 * @returns {Promise<ArrayBuffer>}
 */
async function fetchBytes(file) {
    const response = await fetch(file);
    if (!response.ok) throw new Error(file + ": " + response.status);
    return response.arrayBuffer();
}

/**
 * The sounds' list (sounds.json, already fetched), before the game starts.
 * @param {{rate: number, effects: Object<string, string>,
 *          music: Object<string, {file: string, frames: number}>}} list
 */
export function know(list) {
    for (const [name, file] of Object.entries(list.effects)) {
        const bytes = fetchBytes(file);
        bytes.catch(() => {});  // said when decoded (load)
        sounds[name] = {file, buffer: null, seconds: Infinity, bytes};
    }
    for (const [name, p] of Object.entries(list.music))
        sounds[name] = {file: p.file, buffer: null, frames: p.frames, seconds: p.frames / list.rate};
}

// The players waiting for their sound to arrive.
/** @type {Set<Player>} */
const waitingPlayers = new Set();

// A player holds one sound and a position in it, as a platform's media
// player does: play goes on from the position (from the start at its end),
// stop and pause keep it, resume goes on from a pause, rewind goes back to
// the start. It decides nothing else: the game does (sound::Players). A
// sound not yet decoded is not playing and has no length, so that it holds
// the game nowhere; played, it starts once it is there. One that did not
// load stays silent.
export class Player {
    constructor() {
        /** @type {Sound | null} */
        this.sound = null;
        this.offset = 0;
        this.paused = false;
        /** @type {AudioBufferSourceNode | null} */
        this.source = null;
        this.startedAt = 0;
    }
    /** @param {string} file as the game names it (snd\Gun.wav) */
    open(file) {
        this.halt();
        this.sound = sounds[file.replace(/^snd\\/, "")] || null;
        this.offset = 0;
        this.paused = false;
        return this.sound ? 1 : 0;
    }
    /** Whether its sound is there to play. */
    arrived() {
        return !!this.sound && !!this.sound.buffer;
    }
    /** Its length in seconds; 0 before it is there. */
    seconds() {
        return this.arrived() && this.sound ? this.sound.seconds : 0;
    }
    /** Where it is, in seconds. */
    position() {
        if (!this.source || !this.sound || !audio) return this.offset;
        return Math.min(this.sound.seconds, this.offset + audio.currentTime - this.startedAt);
    }
    atEnd() {
        return this.arrived() && this.position() >= this.seconds();
    }
    playing() {
        return this.source !== null && this.arrived() && !this.atEnd();
    }
    play() {
        this.paused = false;
        if (!this.sound) return;
        this.halt();
        if (this.atEnd()) this.offset = 0;
        if (!this.sound.buffer || !audio || !output) {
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
    stop() {
        this.halt();
        this.paused = false;
    }
    pause() {
        if (this.source || waitingPlayers.has(this)) this.paused = true;
        this.halt();
    }
    resume() {
        if (this.paused && this.atEnd()) this.paused = false;
        else this.play();
    }
    halt() {
        waitingPlayers.delete(this);
        if (!this.source) return;
        this.offset = this.position();
        this.source.stop();
        this.source = null;
    }
    rewind() {
        this.stop();
        this.offset = 0;
    }
}
/** @param {string} name */
const player = name => (players[name] ??= new Player());

// The audio context, then the effects, then the pieces one at a time, one a
// player waits for first.
export async function load() {
    audio = new AudioContext();
    output = audio.createGain();
    analyser = audio.createAnalyser();
    output.connect(analyser);
    analyser.connect(audio.destination);
    const context = audio;
    /** @param {Sound} sound */
    const decode = async sound => {
        try {
            sound.buffer = await context.decodeAudioData(await (sound.bytes ?? fetchBytes(sound.file)));
            if (!sound.frames) sound.seconds = sound.buffer.duration;
            delete sound.bytes;
        } catch (error) {
            sound.failed = true;
            status.error = String(error);
        }
        for (const p of [...waitingPlayers]) if (p.sound === sound) sound.failed ? p.halt() : p.play();
    };
    const all = Object.values(sounds);
    await Promise.all(all.filter(s => !s.frames).map(decode));
    /** @param {Sound} s */
    const waitedFor = s => [...waitingPlayers].some(p => p.sound === s) ? 1 : 0;
    for (const piece of all.filter(s => s.frames).sort((a, b) => waitedFor(b) - waitedFor(a)))
        await decode(piece);
}

/**
 * The game's command to a player (src/web/page.cpp): opened or not, playing
 * or not, a position or a length in ms (equal at its end).
 * @param {string} name the player
 * @param {string} op
 * @param {string} file
 */
export function command(name, op, file) {
    const p = player(name);
    const ms = (/** @type {number} */ seconds) => Math.round(seconds * 1000);
    switch (op) {
        case "open": return p.open(file);
        case "play": p.play(); return 1;
        case "stop": p.stop(); return 1;
        case "pause": p.pause(); return 1;
        case "resume": p.resume(); return 1;
        case "rewind": p.rewind(); return 1;
        case "playing": return p.playing() ? 1 : 0;
        case "length": return ms(p.seconds());
        case "position":  // below the length until the very end
            return p.atEnd() ? ms(p.seconds()) : Math.min(ms(p.position()), Math.max(0, ms(p.seconds()) - 1));
    }
    return 0;
}

/** The output's level now (root mean square), 0 before the audio is made. */
export function level() {
    if (!analyser) return 0;
    const samples = new Float32Array(analyser.fftSize);
    analyser.getFloatTimeDomainData(samples);
    let sum = 0;
    for (const s of samples) sum += s * s;
    return Math.sqrt(sum / samples.length);
}

/** Every player stops (the program's end). */
export function haltAll() {
    Object.values(players).forEach(p => p.halt());
}

/**
 * A sound on a player of its own (tests).
 * @param {string} file
 */
export function play(file) {
    const p = new Player();
    p.open(file);
    p.play();
    return p;
}
