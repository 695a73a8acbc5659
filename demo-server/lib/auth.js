'use strict';
// Sign-in and the check every other request passes: a live session token and the account's
// group key. Sessions are kept in the state, so they survive a restart like a real server's; only
// a SHA-256 hash of each token is stored, so that the state files hold no usable secret.
const crypto = require('node:crypto');
const { randomId } = require('./ids');
const { passwordMatches } = require('./passwords');
const { refuse } = require('./http_util');

const NOT_AUTHORIZED = 'Not Authorized';
const WRONG_CREDENTIALS = 'Incorrect e-mail address or password.';

class Auth {
  constructor(store) {
    this.store = store;
    if (!store.has('sessions')) store.set('sessions', []);
    this.tokenHashes = new Set(store.get('sessions').map((session) => session.tokenHash));
  }

  get account() {
    return this.store.get('account');
  }

  // The answer to a sign-in form: the user record with a new token, or "ok" false with a "msg".
  signIn(form) {
    const account = this.account;
    const mail = (form.get('mail') || '').trim().toLowerCase();
    if (mail !== account.user.mail.toLowerCase() || !passwordMatches(account.password, form.get('pass')))
      return { ok: false, msg: WRONG_CREDENTIALS };
    const token = randomId(32);
    this.remember(token);
    return { ok: true, $user: this.userRecord(token) };
  }

  // The signed-in user as the server shows it: "details" as JSON text, no password.
  userRecord(token) {
    const { user } = this.account;
    return { uid: user.uid, ke: user.ke, mail: user.mail, auth_token: token, details: JSON.stringify(user.details) };
  }

  isToken(text) {
    return typeof text === 'string' && this.tokenHashes.has(tokenHash(text));
  }

  remember(token) {
    const hash = tokenHash(token);
    this.tokenHashes.add(hash);
    this.store.get('sessions').push({ tokenHash: hash, signedInAt: new Date().toISOString() });
    this.store.save('sessions');
  }

  // Every sign-in ends: their tokens are refused from now on.
  forgetAll() {
    this.tokenHashes.clear();
    this.store.set('sessions', []);
  }

  // True when the request may go on; otherwise the refusal has been sent.
  admit(res, token, ke) {
    if (!this.isToken(token) || ke !== this.account.user.ke) {
      refuse(res, 401, NOT_AUTHORIZED);
      return false;
    }
    return true;
  }

  // The socket's init: the token, group key and user id of a live sign-in.
  acceptsInit(payload) {
    const { user } = this.account;
    return payload !== null && typeof payload === 'object' && this.isToken(payload.auth) &&
      payload.ke === user.ke && payload.uid === user.uid;
  }
}

function tokenHash(token) {
  return crypto.createHash('sha256').update(token).digest('hex');
}

module.exports = { Auth, NOT_AUTHORIZED, WRONG_CREDENTIALS };
