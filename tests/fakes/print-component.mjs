// A stand-in for the print component: a plain WebSocket server on
// 127.0.0.1:13528 speaking JSON commands. It answers "getPrinters" with its
// list and "print" with "success" (or a scripted failure), followed by the
// scripted "notifyPrintResult" states; it can stay silent, close every
// connection, and counts the "ping" heartbeats.
import { WebSocketServer } from 'ws';
import { listenOrExplain } from './ports.mjs';
import { createServer } from 'node:http';

export const COMPONENT_PORT = 13528;

/**
 * @param {object} options
 * @param {{name: string}[]} options.printers
 * @param {string} options.defaultPrinter
 * @param {number} [options.port]
 */
export async function startPrintComponent({ printers, defaultPrinter, port = COMPONENT_PORT }) {
  const http = createServer();
  const wss = new WebSocketServer({ server: http });
  const commands = [];
  const state = { pings: 0, silent: false, printAnswer: { status: 'success' }, progress: ['rendered', 'printed'] };

  wss.on('connection', (socket) => {
    socket.on('message', (raw) => {
      const text = raw.toString();
      if (text === 'ping') {
        state.pings += 1;
        return;
      }
      let command;
      try {
        command = JSON.parse(text);
      } catch {
        return;
      }
      commands.push(command);
      if (state.silent) return;
      const send = (message) => socket.send(JSON.stringify(message));
      if (command.cmd === 'getPrinters') {
        send({ cmd: 'getPrinters', requestID: command.requestID, printers, defaultPrinter });
      } else if (command.cmd === 'print') {
        const { taskID, printer } = command.task;
        send({ cmd: 'print', requestID: command.requestID, taskID, ...state.printAnswer });
        if (state.printAnswer.status !== 'success') return;
        for (const taskStatus of state.progress) {
          send({
            cmd: 'notifyPrintResult',
            taskID,
            printer,
            taskStatus,
            printStatus: [{ documentID: 'all', detailStatus: taskStatus }],
          });
        }
      }
    });
  });
  await listenOrExplain(http, port, 'print component fake');

  return {
    commands,
    get pings() {
      return state.pings;
    },
    /** Answers "print" with this (e.g. {status: 'failed', msg: '缺纸'}). */
    answerPrintWith(answer) {
      state.printAnswer = answer;
    },
    progress(states) {
      state.progress = states;
    },
    silence(on = true) {
      state.silent = on;
    },
    closeConnections() {
      for (const client of wss.clients) client.terminate();
    },
    stop() {
      for (const client of wss.clients) client.terminate();
      return new Promise((resolve) => wss.close(() => http.close(() => resolve())));
    },
  };
}
