// A page for the printing tests only: the printer picker on its own, with the
// print store, the print hook and the print library reachable from the test.
import { createApp, defineComponent, h, ref } from 'vue';
import ArcoVue from '@arco-design/web-vue';
import '@arco-design/web-vue/dist/arco.css';
import { createRouter, createWebHashHistory } from 'vue-router';
import { startRequestLayer } from '@/startup/request-layer';
import '@/uni/cloud';
import '@/uni/identity';
import { pinia } from '@/stores';
import { usePrintStore } from '@/stores/printer';
import { printerApi } from '@/api/system/printer';
import { usePrintHook } from '@/hooks/usePrintHook';
import { loadPrintLibrary } from '@/print/library';
import PvPrinterSelecter from '@/components/PvPrinterSelecter/index.vue';

const Harness = defineComponent({
  setup() {
    const printerId = ref('');
    const deviceId = ref('');
    const picker = ref<InstanceType<typeof PvPrinterSelecter>>();
    Object.assign(window, {
      harness: { store: usePrintStore(), hook: usePrintHook(), printerApi, loadPrintLibrary, picker, printerId, deviceId },
    });
    return () =>
      h('div', [
        h(PvPrinterSelecter, {
          ref: picker,
          printerId: printerId.value,
          'onUpdate:printerId': (value: string) => (printerId.value = value),
          deviceId: deviceId.value,
          'onUpdate:deviceId': (value: string) => (deviceId.value = value),
        }),
        h('output', { 'data-testid': 'chosen' }, `${printerId.value}|${deviceId.value}`),
      ]);
  },
});

const router = createRouter({
  history: createWebHashHistory(),
  routes: [{ path: '/:any(.*)*', component: { render: () => null } }],
});
startRequestLayer(router);
createApp(Harness).use(router).use(pinia).use(ArcoVue).mount('#app');
