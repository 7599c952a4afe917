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

// A player holds one sound and a position in it, as the game's media
// players do: play goes on from the position, stop keeps it, rewind goes
// back to the start. A sound not yet decoded keeps its player waiting at its
// position, playing as far as the game can tell, and starts when it is
// there; one that did not load stays silent.
export class Player {
    constructor() {
        /** @type {Sound | null} */
        this.sound = null;
        this.offset = 0;
        /** @type {AudioBufferSourceNode | null} */
        this.source = null;
        this.startedAt = 0;
    }
    /** @param {string} file as the game names it (snd\Gun.wav) */
    open(file) {
        this.halt();
        this.sound = sounds[file.replace(/^snd\\/, "")] || null;
        this.offset = 0;
        return this.sound ? 1 : 0;
    }
    /**
     * How long the game may wait for it to end, in ms: what is left of it;
     * -1 while it is not sounding (not arrived, or did not load).
     */
    left() {
        if (!this.source || !this.sound) return -1;
        return Math.ceil((this.sound.seconds - this.position()) * 1000);
    }
    /** Where it is, in seconds. */
    position() {
        if (!this.source || !this.sound || !audio) return this.offset;
        return Math.min(this.sound.seconds, this.offset + audio.currentTime - this.startedAt);
    }
    playing() {
        return waitingPlayers.has(this) ||
               (this.source !== null && !!this.sound && this.position() < this.sound.seconds);
    }
    play() {
        if (!this.sound) return;
        if (this.position() >= this.sound.seconds) this.offset = 0;
        this.halt();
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
    halt() {
        waitingPlayers.delete(this);
        if (!this.source) return;
        this.offset = this.position();
        this.source.stop();
        this.source = null;
    }
    rewind() {
        this.halt();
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
 * The game's command to a player; whether it holds / plays a sound where it
 * asks.
 * @param {string} name the player
 * @param {string} op
 * @param {string} file
 */
export function command(name, op, file) {
    const p = player(name);
    switch (op) {
        case "open": return p.open(file);
        case "open?": return p.sound ? 1 : 0;
        case "play":  // an effect starts over; the music goes on
            if (name !== "music" && !p.playing()) p.offset = 0;
            p.play();
            return 1;
        case "playing": return p.playing() ? 1 : 0;
        case "left": return p.left();
        case "stop": case "pause": p.halt(); return 1;
        case "resume": if (p.sound && p.position() < p.sound.seconds) p.play(); return 1;
        case "rewind": p.rewind(); return 1;
    }
    return 0;
}

/** How far the music has played, 1 at its end. */
export function musicAt() {
    const p = player("music");
    return p.sound ? p.position() / p.sound.seconds : 0;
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
